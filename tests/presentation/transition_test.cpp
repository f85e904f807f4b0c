// The transitioner's choice of picture and effect, and its out, wait and in.
#include <gtest/gtest.h>

#include "journey/level_manager.h"
#include "journey/location.h"
#include "journey/transitioner.h"
#include "platform/render/screen_transition.h"
#include "support/game_fixture.h"
#include "ui/presentation_scene.h"

namespace hs {
namespace {

// Checks which picture and effect the transitioner picks and how long a whole transition lasts.
// The picks are made from the state at the moment of the call, so the tests change the save data
// or the battle state and simply ask again. PlayAndTime runs frames until the transitioner has
// finished and the cover is idle, and gives up after 1000 frames so that a stuck transition can't
// hang the test.
class Transition : public test::GameFixture {
 protected:
  Transitioner& tr() { return *FindTransitioner(game->engine().scene()); }
  void AtBattlefield() {
    Location* l = gm().levelManager->FindLocationById(LocationID::GoodBattle);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(l, nullptr);
    gm().levelManager->SetLocation(l);
    gm().SetActiveLocation(l);
  }
  // Seconds until the cover is open again after Play().
  double PlayAndTime() {
    tr().Play();
    int frames = 0;
    while ((tr().IsPlaying() || tr().transition->phase() != ScreenTransition::Phase::Idle) && frames < 1000) {
      game->Frame();
      ++frames;
    }
    return frames / 60.0;
  }
};

TEST_F(Transition, ThePictureFollowsTheArmyBossesAndBattles) {
  StartGame();
  Frames(1);
  EXPECT_EQ(tr().PickTexture(), "ui/icon/hearts");
  save().SaveData("VillainMode", 1);
  EXPECT_EQ(tr().PickTexture(), "ui/icon/skulls");
  // VillainMode is still 1 here, so this also shows that a boss takes precedence over the army's
  // picture.
  save().SaveData("BossMode", 1);
  EXPECT_EQ(tr().PickTexture(), "ui/icon/battle");
  tr().showTexture = false;
  EXPECT_EQ(tr().PickTexture(), "");
}

TEST_F(Transition, TheRoadWipesWithAMaskAndABattleFadesAndHoldsTwoSecondsMore) {
  StartGame();
  Frames(1);
  // The pick is random, so it is repeated. 0 is kept for the fade, and on the road it must not
  // come up.
  for (int i = 0; i < 40; ++i) {
    const int e = tr().PickEffect();
    EXPECT_GE(e, 1);
    EXPECT_LT(e, static_cast<int>(tr().WipeTextures.size()));
  }
  const double road = PlayAndTime();
  EXPECT_EQ(tr().transition->effect, ScreenTransition::Effect::Wipe);
  // Effects count from 1 and masks from 0: effect 1 uses WipeTextures[0].
  EXPECT_EQ(tr().transition->mask, tr().WipeTextures[static_cast<size_t>(tr().effect - 1)]);
  AtBattlefield();
  EXPECT_GE(tr().PickEffect(), 1) << "standing at the battlefield is not yet battle mode";
  gm().levelManager->StartBattle();
  EXPECT_EQ(tr().PickEffect(), 0);
  EXPECT_EQ(tr().PickTexture(), "ui/icon/battle");
  const double battle = PlayAndTime();
  EXPECT_EQ(tr().transition->effect, ScreenTransition::Effect::Fade);
  // Comparing the two durations cancels the time both spend closing and opening; 0.05 s allows
  // three frames.
  EXPECT_NEAR(battle - road, 2.0, 0.05);
  EXPECT_FLOAT_EQ(tr().transition->Coverage(), 0);
}

}  // namespace
}  // namespace hs
