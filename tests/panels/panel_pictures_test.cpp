// Offscreen pictures of the feature panels, written next to the test binary for a look
// (the docs keep copies).
#include <cstdlib>

#include "panels_fixture.h"
#include "platform/render/screenshot.h"
#include "combat/player_entity.h"
#include "journey/location.h"
#include "journey/bonus_manager.h"
#include "progression/achievement_manager.h"
#include "progression/perk.h"

namespace hs::test {
namespace {

// Brings the game to one panel per test and saves the screen as a PNG. Each test starts from an
// empty save through StartAt, fills in money, points or progress, gets its panel open and ends in
// Shot. Where HS_EVIL is read, its mere presence, even with an empty value, picks the Evil army;
// BattleTab does not read it. The checks cover only that the panel is visible and the file was
// saved: the picture is compared with nothing.
class PanelPictures : public PanelsFixture {
 protected:
  void Shot(const std::string& name) {
    game->RunFor(0.5);  // a panel that just opened has popped in
    // The name carries no side, so a run with HS_EVIL set writes to the same path as a run without
    // it.
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  // Arrived, with the panels popped in.
  void Arrive(LocationID id) {
    TravelTo(id, 3);
    Seconds(1);
  }
  void Busy() {
    gm().SetGold(98765432, false);
    gm().SetGems(1250);
    gm().SetEarnedBossPoints(12);
    gm().UpdateTapDamage(45678);
    Seconds(1.05);  // the damage readout follows the last second
  }
};

TEST_F(PanelPictures, PerkOffer) {
  StartAt(48, std::getenv("HS_EVIL") != nullptr);
  Busy();
  em().DestroyEnemies();
  // With the road cleared first, this enemy is the whole group, so its death alone makes the tower
  // due.
  EnemyEntity* e = em().AddEnemy(5, 0, 0, false, EnemyID::None);
  e->indestructable = false;
  e->SetDead();  // the tower is due
  ASSERT_TRUE(RunUntil([&] { return ui().activeUI == ui().perkUI; }, 30));
  Seconds(1);  // the window has popped in
  ASSERT_TRUE(Visible(panel_paths::kPerk1));
  Shot("perk_offer");
}

TEST_F(PanelPictures, UnlockTab) {
  const bool evil = std::getenv("HS_EVIL") != nullptr;
  StartAt(5, evil);
  level().movement = false;
  Arrive(evil ? LocationID::EvilPrison : LocationID::GoodPrison);
  Busy();
  hud().PressUnlockCharacterTab();
  ASSERT_TRUE(Visible(panel_paths::kBuyPremium));
  Seconds(0.5);
  Shot("unlock_tab");
}

TEST_F(PanelPictures, AchievementsTab) {
  StartAt(5, std::getenv("HS_EVIL") != nullptr);
  level().movement = false;
  Busy();
  // One battle completes the first tier, so the picture has a reward waiting to be claimed.
  gm().achievementManager->CompleteAchievement(AchievementID::AchievementBattles, 1);
  hud().PressAchievementsTab();
  ASSERT_TRUE(Visible(panel_paths::kAchievementEntry[0]));
  Seconds(0.5);
  Shot("achievements_tab");
}

TEST_F(PanelPictures, BattleTab) {
  StartAt(5);
  level().movement = false;
  // Busy() below replaces this sum with its own 98765432.
  gm().SetGold(1e15, false);
  em().goodPlayers[1]->Unlock(false);
  em().goodPlayers[1]->SetLevel(200);
  gm().SetUnearnedGoodBossPoints(40);
  gm().SetUnearnedEvilBossPoints(30);
  Arrive(LocationID::GoodBattle);
  Busy();
  hud().PressBattleTab();
  ASSERT_TRUE(Visible(panel_paths::kBattleTab));
  Seconds(0.5);
  Shot("battle_tab");
}

TEST_F(PanelPictures, PowersTab) {
  StartAt(120, std::getenv("HS_EVIL") != nullptr);
  level().movement = false;
  Busy();
  gm().bonusManager->goodBonuses[static_cast<size_t>(BonusID::BonusDoomLength)] = 5;
  hud().PressGemTab();
  // The press comes before the picture and is asserted, so the tab is never saved without a power
  // started.
  ASSERT_TRUE(Press(panel_paths::kDash));  // one power running
  ASSERT_TRUE(Visible(panel_paths::kGoldRain));
  Seconds(0.5);
  Shot("powers_tab");
}

TEST_F(PanelPictures, PrestigeTab) {
  const bool evil = std::getenv("HS_EVIL") != nullptr;
  StartAt(5, evil);
  level().movement = false;
  // Written before the tab opens; the victories go under the key of the army in play.
  save().SaveData("Prestige", 3);
  save().SaveData(evil ? "EvilVictories" : "GoodVictories", 2);
  level().SetBattleNumber(3);
  Arrive(evil ? LocationID::EvilHome : LocationID::GoodHome);
  Busy();
  hud().PressPrestigeTab();
  ASSERT_TRUE(Visible(panel_paths::kPrestigeReset));
  Seconds(0.5);
  Shot("prestige_tab");
}

TEST_F(PanelPictures, OptionsTab) {
  StartAt(5, std::getenv("HS_EVIL") != nullptr);
  level().movement = false;
  Busy();
  save().SaveData("sound", 0);
  ASSERT_TRUE(Press(panel_paths::kSettings));
  ASSERT_TRUE(Visible(panel_paths::kMusic));
  Seconds(0.5);
  Shot("options_tab");
}

}  // namespace
}  // namespace hs::test
