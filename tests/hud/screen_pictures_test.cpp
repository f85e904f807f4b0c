// Offscreen pictures of moments of play: a boss fight, an ordered battle, a full line-up of
// each army, the bundle screen and an Evil hero's panel. Written next to the test binary
// (tools/docs-pictures copies them into docs/); each also checks what it shows.
#include "hud_fixture.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "ui/hero_ui.h"
#include "journey/location.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform_render/pixels.h"

namespace hs::test {
namespace {

// Every test builds its game with StartWith, runs it to the moment wanted and then calls Shot.
// StartWith may be called again within one test to begin the next picture, so pointers to entities
// of the earlier game should not be used after it.
class ScreenPictures : public HudFixture {
 protected:
  // The name becomes part of the file name: "battle" gives screen_battle.png. A failed write is
  // reported, but the test goes on to its next picture.
  void Shot(const std::string& name) {
    EXPECT_TRUE(SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/screen_" + name + ".png"));
  }
  // A game of one army at `distance` metres with its first `hired` members hired.
  void StartWith(bool evil, double distance, int hired) {
    save().SaveData("VillainMode", evil ? 1 : 0);
    // Keeps a boss fight from an earlier start out of the new game.
    save().SaveData("BossMode", 0);
    gm().SetGoodDistance(evil ? 0 : distance);
    gm().SetEvilDistance(evil ? distance : 0);
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    const auto& roster = evil ? em().evilPlayers : em().goodPlayers;
    // The roster's size caps the count. Levels rise by three along the roster, so nine hired
    // members get 9, 12, 15 and so on up to 33.
    for (int i = 0; i < hired && i < static_cast<int>(roster.size()); ++i) {
      save().SaveData(roster[static_cast<size_t>(i)]->Key("Unlocked"), 1);
      save().SaveData(roster[static_cast<size_t>(i)]->Key("Level"), 9 + 3 * i);
    }
    // Flushed before the start, so that the store already holds the army, distance and hires when
    // the game begins.
    game->store().Flush();
    StartGame();
    Frames(2);
    // Closes dialogs that cover the main screen, at most four, with a frame after each.
    for (int i = 0; i < 4 && !ui().IsCoreUIActive(); ++i) {
      dialog().ReturnToGame();
      Frames(1);
    }
    // The army stands still for the picture. A test that has to walk to its enemy switches
    // movement on again.
    level().movement = false;
  }
  void KillFirst() {
    if (EnemyEntity* e = em().GetFirstActiveEnemy()) {
      e->indestructable = false;
      // Ten times the health plus one: 50 health takes 501. The frame below runs even with no
      // enemy in line, so a loop of calls also lets time pass.
      e->DamageEntity(e->GetTempHealth() * 10 + 1, false);
    }
    Frames(1);
  }
};

TEST_F(ScreenPictures, BossFightAndBattle) {
  StartWith(false, 99, 3);
  level().movement = true;
  // Stops after 30 tries. If boss mode never came, the wait for the fight below fails the test.
  for (int i = 0; i < 30 && !gm().IsInBossMode(); ++i) KillFirst();
  ASSERT_TRUE(RunUntil([&] { return gm().bossFight; }, 30));
  EnemyEntity* boss = em().GetFirstActiveEnemy();
  ASSERT_TRUE(boss && boss->IsBoss());
  // A third of the health goes, so the picture shows the bar partly empty.
  boss->DamageEntity(boss->GetMaxHealth() * 0.35, false);
  Seconds(0.5);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Boss"));
  Shot("boss_fight");

  StartWith(false, 10, 6);
  Location* field = level().FindLocationById(LocationID::GoodBattle);
  field->UnlockLocation();
  level().Travel(field);
  Seconds(2.5);
  ASSERT_EQ(level().activeLocation, field);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Battle/Fight"));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Seconds(2);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Main"));
  Shot("battle");
}

TEST_F(ScreenPictures, FullLineUpOfEachArmy) {
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    StartWith(evil, 40, 9);
    em().DestroyEnemies();
    Seconds(1.5);  // the camera settles on the framing of nine
    const auto& onRoad = em().activePlayers;
    ASSERT_GE(onRoad.size(), 7u);
    // The heroes stand apart: no two share a spot on the road.
    for (size_t i = 0; i < onRoad.size(); ++i)
      for (size_t j = i + 1; j < onRoad.size(); ++j) {
        const Vec3 a = onRoad[i]->gameObject().Position(), b = onRoad[j]->gameObject().Position();
        // The offsets along both axes are added: 0.3 across and 0.1 up make 0.4 and fail, 0.3 and
        // 0.3 make 0.6 and pass.
        EXPECT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 0.5f) << i << " and " << j;
      }
    Shot(evil ? "full_road_evil" : "full_road_good");
  }
}

TEST_F(ScreenPictures, TheFrontRowStandsAboveTheTabAreaForAnyLineUp) {
  // The counts rise because StartWith marks members as hired but never clears that mark.
  for (int hired : {3, 4, 5, 7, 10}) {
    SCOPED_TRACE(hired);
    StartWith(false, 40, hired);
    em().DestroyEnemies();
    Seconds(2);  // the camera settles
    const Engine& e = game->engine();
    const float tabTop = PlaceWidget(*At("Canvas/CoreUI/Main"), e.screenWidth, e.screenHeight)->ScreenBounds().y;
    const Camera& cam = *Camera::Main(scene());
    const float top = cam.gameObject().Position().y + cam.orthographicSize;
    float lowest = 1e9f;
    for (const PlayerEntity* p : em().activePlayers) lowest = std::min(lowest, p->gameObject().Position().y);
    // World height grows upwards and screen height downwards, and orthographicSize is half the
    // visible height. With the camera at 2 and size 5 the top is 7, so feet at -1 lie 8/10 down,
    // at pixel 800 of 1000.
    const float feetOnScreen = (top - lowest) / (2 * cam.orthographicSize) * static_cast<float>(e.screenHeight);
    EXPECT_LT(feetOnScreen, tabTop) << "the front row's feet show above the tab area";
  }
}

TEST_F(ScreenPictures, BundleScreenAndAnEvilHeroPanel) {
  StartWith(false, 5, 1);
  save().SaveData("NewPlayerButton", 1);
  Seconds(0.2);
  ASSERT_TRUE(Press("Canvas/CoreUI/Top/GemButton"));
  Seconds(0.5);
  Shot("bundles");

  StartWith(true, 5, 3);
  ASSERT_TRUE(Press(HeroPaths::kPortrait[1]));
  Seconds(0.6);
  Shot("hero_detail_evil");
}

}  // namespace
}  // namespace hs::test
