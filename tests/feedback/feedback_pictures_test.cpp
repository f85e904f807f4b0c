// Offscreen pictures of the road's feedback (written next to the test binary as
// feedback_*.png for the docs): a hit with its number and the health bars, a critical
// popup, the boss banner, a boss's line and the quest badge with its target. Each checks
// that what it shows is really drawn: the frame differs where the feedback stands when
// the feedback is hidden.
#include <gtest/gtest.h>

#include "combat/player_entity.h"
#include "feedback_fixture.h"
#include "platform/render/screenshot.h"
#include "platform_render/pixels.h"
#include "journey/location.h"
#include "progression/quest_manager.h"
#include "ui/feedback/hit_feedback.h"

namespace hs::test {
namespace {

class FeedbackPictures : public FeedbackFixture {
 protected:
  // A player past the tap hint, so it does not stand in the pictures.
  void StartOnRoad(double distance, bool evil = false) {
    FeedbackFixture::StartOnRoad(distance, evil);
    save().SaveData("Tutorial", 5);
    game->store().Flush();
    StartGame();
    game->engine().SetDrawsFrames(true);  // pictures of what is drawn for someone to see
    Frames(2);
  }
  void Shot(const std::string& name) {
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/feedback_" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  // How many pixels of the frame change when `o` is hidden.
  int PixelsDrawnBy(GameObject* o) {
    if (!o) return 0;
    SurfacePtr with(RenderOffscreen(game->engine()));
    const bool was = o->activeSelf();
    o->SetActive(false);
    SurfacePtr without(RenderOffscreen(game->engine()));
    o->SetActive(was);
    if (!with || !without) return 0;
    int changed = 0;
    for (int y = 0; y < with->h; ++y)
      for (int x = 0; x < with->w; ++x) {
        const Rgba a = PixelAt(with.get(), x, y), b = PixelAt(without.get(), x, y);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
      }
    return changed;
  }
  // A group of three walked up to the heroes.
  void Group() {
    em().DestroyEnemies();
    const float side = gm().InVillainMode() ? -1.0f : 1.0f;  // the Evil road runs the other way
    for (int i = 0; i < 3; ++i) {
      EnemyEntity* e = em().AddEnemy(side * static_cast<float>(i + 1), 0, 0, false, EnemyID::None);
      e->indestructable = false;
      e->maxHealth = e->tempHealth = 8 * em().GetPrimaryPlayer()->GetDamage();
    }
    level().movement = false;
    Frames(1);
  }
};

TEST_F(FeedbackPictures, HitsAndBars) {
  StartOnRoad(42);
  Group();
  CriticalChance(-100);
  for (int i = 0; i < 6; ++i) {
    TapRoad();
    Frames(8);
  }
  auto texts = FloatingTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_GT(PixelsDrawnBy(texts.back().object), 150) << "the damage number is drawn";
  GameObject* bar = nullptr;
  for (GameObject* o : At("Feedback")->children())
    if (!bar && o->name == "HealthBar" && o->ActiveInHierarchy()) bar = o;
  EXPECT_GT(PixelsDrawnBy(bar), 200) << "a health bar is drawn";
  Shot("hit");

  CriticalChance(100000);
  TapRoad();
  Frames(5);
  GameObject* popup = nullptr;
  for (const Shown& s : FloatingTexts())
    if (s.text == HitFeedback::kCriticalWord) popup = s.object;
  ASSERT_NE(popup, nullptr);
  EXPECT_GT(PixelsDrawnBy(popup), 300) << "the critical popup is drawn";
  Shot("critical");
}

TEST_F(FeedbackPictures, CursesOnTheEvilRoad) {
  StartOnRoad(42, true);
  Group();
  em().activeEnemies[0]->PoisonEnemy(6, 1);
  em().activeEnemies[1]->SetFrozen(false);
  em().activeEnemies[2]->BecomeSheep();
  Frames(20);
  EXPECT_GT(PixelsDrawnBy(em().activeEnemies[1]->gameObject().FindChild("Ice")), 400) << "the ice block is drawn";
  Shot("curses");
}

TEST_F(FeedbackPictures, BossBannerAndLine) {
  StartOnRoad(97);
  LoneEnemy().SetDead();
  level().movement = true;
  Frames(30);
  ASSERT_TRUE(Visible("Feedback/BossBanner"));
  EXPECT_GT(PixelsDrawnBy(At("Feedback/BossBanner")), 3000) << "the banner is drawn";
  Shot("boss_banner");
  ASSERT_TRUE(RunUntil([&] { return Visible("Speech/RoadSpeech"); }, 20));
  Frames(20);
  EXPECT_GT(PixelsDrawnBy(At("Speech/RoadSpeech")), 2000) << "the line is drawn";
  Shot("conversation");
  ASSERT_TRUE(RunUntil([&] { return gm().IsInBossFightMode(); }, 12));
  Seconds(1);
  for (int i = 0; i < 4; ++i) {
    TapRoad();
    Frames(6);
  }
  EXPECT_GT(PixelsDrawnBy(At("Canvas/CoreUI/Boss/Portrait")), 300) << "the boss bar's portrait is drawn";
  Shot("boss_fight");
}

TEST_F(FeedbackPictures, BossKillSummary) {
  FeedbackFixture::StartOnRoad(596);
  save().SaveData("GoodLastBoss", 500);
  save().SaveData("Tutorial", 5);
  game->store().Flush();
  StartGame();
  Frames(2);
  LoneEnemy().SetDead();
  level().movement = true;
  ASSERT_TRUE(RunUntil([&] { return gm().IsInBossFightMode(); }, 30));
  em().GetFirstActiveEnemy()->tempHealth = 1;
  TapRoad();
  ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/BossKillUI/Window"); }, 20));
  Seconds(1);
  EXPECT_GT(PixelsDrawnBy(At("Canvas/BossKillUI/Window/Gallery")), 5000) << "the gallery is drawn";
  Shot("boss_kill_summary");
}

TEST_F(FeedbackPictures, ChatterAtTheCastle) {
  StartOnRoad(42);
  level().Travel(level().FindLocationById(LocationID::GoodHome));
  GameObject* bubble = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (GameObject* o : At("Speech")->children())
          if (o->name == "Chatter" && o->ActiveInHierarchy()) bubble = o;
        return bubble != nullptr;
      },
      20));
  Frames(10);
  EXPECT_GT(PixelsDrawnBy(bubble), 2000) << "the chatter is drawn";
  Shot("chatter");
}

TEST_F(FeedbackPictures, QuestBadge) {
  StartOnRoad(23);
  LoneEnemy().SetDead();
  level().movement = true;
  ASSERT_TRUE(RunUntil([&] { return DialogShows(NotificationType::Quest); }, 30));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Seconds(3);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Quest/Button/TargetRig"));
  EXPECT_GT(PixelsDrawnBy(At("Canvas/CoreUI/Row/Quest/Button/TargetRig")), 300) << "the target's rig is drawn";
  Shot("quest_badge");
}

}  // namespace
}  // namespace hs::test
