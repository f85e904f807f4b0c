// A whole campaign through the main screen and the dialog: swap armies, travel to the
// battlefield, order the battle, and the prestige reset that follows.
#include <gtest/gtest.h>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/level_manager.h"
#include "platform/ui/ui_input.h"
#include "support/game_fixture.h"
#include "ui/confirm_ui.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

class CampaignThroughTheHud : public test::GameFixture {
 protected:
  bool Press(const std::string& path) { return PressWidget(game->engine(), path); }
  bool Dialog(NotificationType kind) {
    UIManager& ui = *gm().uiManager;
    return ui.activeUI == ui.confirmUI && ui.confirmUI->notificationType == kind;
  }
  LevelManager& level() { return *gm().levelManager; }
};

TEST_F(CampaignThroughTheHud, SwapTravelBattleAndPrestige) {
  // A campaign well under way: both armies past the battle distance, kills for a swap,
  // points collected, a ranked Good member and a hired Evil one (set in the store to go
  // faster, as a long play would have left them).
  StartGame();
  Frames(1);
  gm().goodDistance = 320;
  gm().evilDistance = 310;
  gm().SetKillCount(gm().GetKillCountTarget());
  gm().SetUnearnedGoodBossPoints(40);
  gm().SetUnearnedEvilBossPoints(30);
  gm().SetEarnedGoodBossPoints(5);
  gm().SetGems(300);
  {
    EntityManager& first = *gm().entityManager;
    gm().SetGold(1e15, false);
    first.goodPlayers[1]->Unlock(false);
    first.goodPlayers[1]->SetLevel(200);
    save().SaveData(std::string(EntityName(first.goodPlayers[1]->entityID)) + "Rank", 1);
    save().SaveData("VillainMode", 1);
    gm().SetGold(1e15, true);
    first.evilPlayers[1]->Unlock(false);
    first.evilPlayers[1]->SetLevel(10);
    save().SaveData("VillainMode", 0);
  }
  StartGame();  // the next start opens the places both armies have walked past
  Frames(2);
  EntityManager& em = *gm().entityManager;
  level().movement = false;
  ASSERT_TRUE(level().FindLocationById(LocationID::GoodBattle)->IsLocationUnlocked());
  ASSERT_TRUE(level().FindLocationById(LocationID::EvilBattle)->IsLocationUnlocked());
  ASSERT_TRUE(gm().uiManager->IsCoreUIActive());

  // The swap button asks first; yes swaps to the Evil army.
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Swap/Button"));
  ASSERT_TRUE(Dialog(NotificationType::SwapArmies));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  game->RunFor(2.5);
  ASSERT_TRUE(gm().IsInVillainMode());
  EXPECT_EQ(gm().GetKillCountAmount(), 1);
  if (!gm().uiManager->IsCoreUIActive()) gm().uiManager->confirmUI->ReturnToGame();  // offline gold, if any

  // The travel map takes the army to its battlefield.
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Travel/EvilMap/EvilBattle/Button"));
  game->RunFor(2.5);
  ASSERT_EQ(level().activeLocation->locationID, LocationID::EvilBattle);
  EXPECT_FALSE(em.battleGoodPlayers.empty());
  EXPECT_FALSE(em.battleEvilPlayers.empty());

  // The battle tab's fight button asks, and the dialog orders the battle.
  const bool evilWins = em.EvilVictory();
  EXPECT_FALSE(evilWins) << "the ranked Good army is far stronger";
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Battle/Fight"));
  ASSERT_TRUE(Dialog(NotificationType::Battle));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  EXPECT_TRUE(level().IsCharging());
  for (int i = 0; i < 60 * 120 && gm().GetPrestigelevel() == 0; ++i) game->Frame();

  // What the prestige reset leaves.
  EXPECT_EQ(gm().GetPrestigelevel(), 1);
  EXPECT_EQ(gm().GetVictoryCount(false), 1);
  EXPECT_EQ(gm().GetVictoryCount(true), 0);
  EXPECT_EQ(level().GetBattleNumber(), 1);
  EXPECT_EQ(gm().goodDistance, 0);
  EXPECT_EQ(gm().evilDistance, 0);
  EXPECT_EQ(save().GetSaveDataDouble("GoodGold"), 0);
  EXPECT_EQ(save().GetSaveDataDouble("EvilGold"), 0);
  EXPECT_EQ(gm().GetUnearnedGoodBossPoints(), 0);
  EXPECT_EQ(gm().GetUnearnedEvilBossPoints(), 0);
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 5 + 50) << "40 collected x 1.25 for the winner";
  EXPECT_EQ(gm().GetEarnedEvilBossPoints(), 30) << "the loser keeps its points one for one";
  EXPECT_EQ(gm().GetGems(), 300) << "gems survive";
  EXPECT_EQ(gm().GetKillCount(), 0);
  EXPECT_EQ(gm().GetKillCountAmount(), 0);
  EXPECT_EQ(em.goodPlayers[1]->GetLevel(), 0);
  EXPECT_FALSE(em.goodPlayers[1]->IsUnlocked());
  EXPECT_EQ(em.goodPlayers[1]->GetRankNumber(), 1) << "ranks survive";
  EXPECT_TRUE(em.goodPlayers[0]->IsUnlocked() && em.evilPlayers[0]->IsUnlocked());
  EXPECT_TRUE(gm().IsHomeLocation());
  EXPECT_TRUE(level().FindLocationById(LocationID::GoodHome)->IsLocationUnlocked());
  EXPECT_FALSE(level().FindLocationById(LocationID::GoodBattle)->IsLocationUnlocked());
  EXPECT_FALSE(level().IsInBattleMode());
}

}  // namespace
}  // namespace hs
