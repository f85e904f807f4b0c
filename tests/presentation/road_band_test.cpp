// The road's scenery covers the whole view while the army walks: two minutes of walking in
// each army, drawn offscreen once a second, with the sky taken away and the camera's
// backdrop painted magenta, never show the backdrop in the band where the road runs.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_input.h"
#include "platform_render/pixels.h"
#include "support/game_fixture.h"
#include "ui/confirm_ui.h"
#include "ui/ui_manager.h"

namespace hs::test {
namespace {

class RoadBand : public GameFixture, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr int kW = 135, kH = 240;

  void HideTheSky() {
    Scene& scene = game->engine().scene();
    for (const char* name : {"Sky", "SkyBack"})
      if (GameObject* o = scene.Find(name)) o->SetActive(false);
    Camera::Main(scene)->backgroundColor = {1, 0, 1, 1};
  }
  // Keeps the army walking: the enemies in its way fall, a tower's perk is taken, a quest
  // giver's question is answered.
  void ClearTheWay() {
    UIManager& ui = *gm().uiManager;
    if (ui.activeUI == ui.perkUI) PressWidget(game->engine(), "Canvas/PerkUI/Window/Perk1");
    else if (ui.activeUI == ui.confirmUI) PressWidget(game->engine(), "Canvas/ConfirmUI/Window/Yes");
    if (EnemyEntity* e = gm().entityManager->GetFirstActiveEnemy(); e && !e->indestructable)
      e->DamageEntity(e->GetTempHealth() * 10 + 1, false);
  }
  // Backdrop pixels in the road band (the rows from the horizon to the tab area).
  int BackdropPixels(const SDL_Surface* s) {
    int n = 0;
    for (int y = kH * 24 / 100; y < kH * 48 / 100; ++y)
      for (int x = 0; x < kW; ++x)
        if (Near(PixelAt(s, x, y), 255, 0, 255, 24)) ++n;
    return n;
  }
};

TEST_P(RoadBand, NoBackdropInTheRoadBandThroughTwoMinutesOfWalking) {
  const bool evil = GetParam();
  StartGame();
  save().SaveData("VillainMode", evil ? 1 : 0);
  game->store().Flush();
  StartGame();
  Frames(2);
  HideTheSky();
  const double start = gm().GetDistance();
  int worstFrame = -1, worst = 0;
  for (int shot = 0; shot < 120; ++shot) {
    for (int f = 0; f < 60; ++f) {
      if (f % 10 == 0) ClearTheWay();
      game->Frame();
    }
    SurfacePtr s(RenderOffscreen(game->engine(), kW, kH));
    ASSERT_TRUE(s);
    const int n = BackdropPixels(s.get());
    if (n > worst) {
      worst = n;
      worstFrame = shot;
      SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/road_band_" + (evil ? "evil" : "good") + ".png");
    }
  }
  EXPECT_GT(gm().GetDistance() - start, 40) << "the army walked";
  EXPECT_EQ(worst, 0) << "backdrop in the road band at " << worstFrame << " s";
}

INSTANTIATE_TEST_SUITE_P(BothArmies, RoadBand, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Evil" : "Good"; });

}  // namespace
}  // namespace hs::test
