// The boss countdown, swapping armies, the battle and the prestige reset.
#include <gtest/gtest.h>

#include <set>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/transitioner.h"
#include "platform/render/screen_transition.h"
#include "progression/message_manager.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

// Plays a whole campaign through the game manager: boss fights, changes of army, the final battle
// and the prestige that follows. The tests write saved values and public fields directly, then
// advance game time and read the outcome from the managers and the save. Walking is stopped in the
// setup so that distances move only when a test or a rule changes them. The army in play is
// nothing but the saved `VillainMode` value, so helpers and tests can switch sides by writing it.
// Tests that need several campaigns close the game and empty its directory before starting the
// next one.
class Campaign : public test::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    Frames(1);
    lm().StopMoving();
  }
  LevelManager& lm() { return *gm().levelManager; }
  void StartBossFight(int seconds) {
    save().SaveData("BossMode", 1);
    gm().bossFight = true;
    gm().bossCountDown = seconds;
  }
  void HireFirstMember(bool evil, int level) {
    gm().SetGold(1e12, evil);
    PlayerEntity* p = (evil ? gm().entityManager->evilPlayers : gm().entityManager->goodPlayers)[1];
    const int32_t saved = save().GetSaveData("VillainMode");
    save().SaveData("VillainMode", evil ? 1 : 0);
    p->Unlock(false);
    p->SetLevel(level);
    save().SaveData("VillainMode", saved);
  }
};

// The fight is started at 30 by hand, so the bonus checked first does not lengthen it. The whole
// run then takes 30 seconds: 30 to 29 after one, 1 after 28 more, 0 after the last.
TEST_F(Campaign, BossCountdownTicksOncePerSecondAndThrowsTheArmyBack) {
  EXPECT_EQ(gm().GetBossFightLength(), 30);
  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusBossFightLength, 5.9, false);
  EXPECT_EQ(gm().GetBossFightLength(), 35) << "30 + the bonus, truncated";
  gm().goodDistance = 100;
  StartBossFight(30);
  game->RunFor(1.0);
  EXPECT_EQ(gm().bossCountDown, 29);
  game->RunFor(28.0);
  EXPECT_EQ(gm().bossCountDown, 1);
  // With one second left the distance is still untouched; the army is thrown back, from 100 to 75,
  // only when the countdown reaches 0.
  EXPECT_DOUBLE_EQ(gm().goodDistance, 100);
  game->RunFor(1.0);
  EXPECT_EQ(gm().bossCountDown, 0);
  EXPECT_DOUBLE_EQ(gm().goodDistance, 75);
  EXPECT_FALSE(gm().IsInBossMode());
  EXPECT_FALSE(gm().bossFight);
  // The defeat notice may still be waiting behind its flag or already stand in the confirm window,
  // so either state passes.
  EXPECT_TRUE(gm().showBossMessage || gm().uiManager->confirmUI->notificationType == NotificationType::BeatenByBoss);
  game->RunFor(3.0);
  EXPECT_EQ(gm().bossCountDown, 0) << "never below 0";
}

// The saved `BossMode` value is left unset on purpose: the `bossFight` flag and a running number
// are not enough to make the countdown tick.
TEST_F(Campaign, CountdownIsIdleOutsideBossMode) {
  gm().bossFight = true;
  gm().bossCountDown = 10;
  game->RunFor(5.0);
  EXPECT_EQ(gm().bossCountDown, 10);
}

// The two ways to swap are tried just below and then at their limits. A refused swap is given
// three seconds, longer than the 2.1 a successful one needs here, so a late change would still be
// caught.
TEST_F(Campaign, FreeSwapNeedsTheKillsPaidSwapNeedsTheGems) {
  gm().SetKillCount(gm().GetKillCountTarget() - 1);
  gm().ChangeArmy();
  game->RunFor(3.0);
  EXPECT_FALSE(gm().IsInVillainMode()) << "one kill short";

  // One gem below the price: the swap is refused with a notice and nothing is deducted.
  gm().SetGems(49);
  gm().ChangeArmyCheat();
  game->RunFor(3.0);
  EXPECT_FALSE(gm().IsInVillainMode());
  EXPECT_EQ(gm().uiManager->confirmUI->notificationType, NotificationType::NotEnoughCurrency);
  EXPECT_EQ(gm().GetGems(), 49);

  // The kill count is still one short of its target, so this swap rests on the gems alone. It
  // takes all 50, clears the kill count and moves the count amount, which selects the next kill
  // target, to 1.
  gm().SetGems(50);
  gm().ChangeArmyCheat();
  EXPECT_TRUE(gm().IsSwapping());
  game->RunFor(2.1);
  EXPECT_TRUE(gm().IsInVillainMode());
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_EQ(gm().GetKillCount(), 0);
  EXPECT_EQ(gm().GetKillCountAmount(), 1);
  EXPECT_FALSE(gm().IsSwapping());
  EXPECT_EQ(gm().GetLocation()->locationID, LocationID::EvilMain);
}

// The second `ChangeArmy()` succeeds without the kills being set again, so the attempt refused
// during boss mode did not use them up.
TEST_F(Campaign, FreeSwapWithEnoughKillsAndNoneDuringABoss) {
  gm().SetKillCount(gm().GetKillCountTarget());
  save().SaveData("BossMode", 1);
  gm().ChangeArmy();
  game->RunFor(3.0);
  EXPECT_FALSE(gm().IsInVillainMode());
  save().SaveData("BossMode", 0);
  gm().ChangeArmy();
  game->RunFor(3.0);
  EXPECT_TRUE(gm().IsInVillainMode());
}

// The distance must be above 0 here, because an army that has not left home gets no offline time.
TEST_F(Campaign, TheSwapMarksTheLeavingArmyOffline) {
  gm().goodDistance = 50;
  gm().SetKillCount(gm().GetKillCountTarget());
  gm().ChangeArmy();
  game->RunFor(3.0);
  EXPECT_FALSE(save().GetSaveDataString("GoodOfflineTime").empty());
  EXPECT_EQ(gm().GetKillCount(), 0);
  EXPECT_EQ(gm().GetKillCountAmount(), 1);
}

TEST_F(Campaign, ArmyLeftAtDistanceZeroSavesNoOfflineTime) {
  gm().goodDistance = 0;
  gm().SetKillCount(gm().GetKillCountTarget());
  gm().ChangeArmy();
  game->RunFor(3.0);
  EXPECT_EQ(save().GetSaveDataString("GoodOfflineTime"), "");
}

TEST_F(Campaign, PermanentPointsWithTheWinnersBonus) {
  // No members on either side: equal damage, so Evil wins.
  ASSERT_TRUE(gm().entityManager->EvilVictory());
  gm().SetUnearnedEvilBossPoints(10);
  gm().SetUnearnedGoodBossPoints(7);
  EXPECT_EQ(gm().GetVictoryBonus(true), 25);
  EXPECT_EQ(gm().GetVictoryBonus(false), 0);
  gm().GivePermPoints();
  // The winner's 25 percent turns 10 points into 12.5, which is kept as 12. The loser's 7 carry
  // over unchanged, and both unearned amounts are emptied so that they cannot be paid twice.
  EXPECT_EQ(gm().GetEarnedEvilBossPoints(), 12);
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 7);
  EXPECT_EQ(gm().GetUnearnedEvilBossPoints(), 0);
  EXPECT_EQ(gm().GetUnearnedGoodBossPoints(), 0);
}

// The winner's bonus: its table's value when above 25 (else 25), and the flat winner
// points on top; the loser keeps its points one for one.
TEST_F(Campaign, AWinnersBonusAbove25CountsAndTheFlatWinnerBonusIsAdded) {
  ASSERT_TRUE(gm().entityManager->EvilVictory());
  struct Case {
    double tableBonus;  // the Evil table's BonusBossPointsForWin
    double flat;        // WinnerBattlePoints of the army played (Good)
    int32_t evilEarned;
  };
  // With 100 unearned points each percent is worth one point. A table value of 20 is lifted to 25,
  // giving 125; 40 gives 140; and a flat 7.8 on top gives 147.8, truncated to 147.
  const Case cases[] = {{20, 0, 125}, {25, 0, 125}, {40, 0, 140}, {40, 7.8, 147}};
  for (const Case& c : cases) {
    // A rebuild starts from zeroed tables: nothing of the last case is left.
    gm().bonusManager->CalculateBonuses();
    ASSERT_EQ(gm().bonusManager->GetEvilBonus(BonusID::BonusBossPointsForWin), 0);
    ASSERT_EQ(gm().bonusManager->GetGoodBonus(BonusID::WinnerBattlePoints), 0);
    gm().bonusManager->IncreaseBonusAmount(BonusID::BonusBossPointsForWin, c.tableBonus, true);
    gm().bonusManager->IncreaseBonusAmount(BonusID::WinnerBattlePoints, c.flat, false);
    // Earned points add up from one payment to the next, so they go back to 0 to make each total
    // belong to its own case.
    gm().SetEarnedEvilBossPoints(0);
    gm().SetEarnedGoodBossPoints(0);
    gm().SetUnearnedEvilBossPoints(100);
    gm().SetUnearnedGoodBossPoints(100);
    gm().GivePermPoints();
    EXPECT_EQ(gm().GetEarnedEvilBossPoints(), c.evilEarned) << c.tableBonus << " " << c.flat;
    EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 100) << "the loser keeps its points";
  }
}

// Both armies get the same member level, and the bonus goes to Good's table alone. If the damage
// were worked out with the table of the army in play, Evil would gain from it in the second pass
// and the result would change.
TEST_F(Campaign, TheWinnerDoesNotDependOnWhichArmyIsPlayed) {
  HireFirstMember(false, 10);
  HireFirstMember(true, 10);
  // The Good army's own table makes it stronger; nothing else differs much.
  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusDPS, 1000, false);
  for (int villain : {0, 1}) {
    save().SaveData("VillainMode", villain);
    EXPECT_FALSE(gm().entityManager->EvilVictory()) << "playing " << (villain ? "Evil" : "Good");
    EXPECT_GT(gm().entityManager->GetTotalDPS(false), 5 * gm().entityManager->GetTotalDPS(true));
  }
}

// The starting army is drawn at random, so the campaign is replayed with seeds 1 to 12 until both
// armies have come up. Every check inside the loop must therefore hold for either one.
TEST_F(Campaign, ResetStartsAFreshCampaignOnARandomArmy) {
  std::set<bool> armies;
  for (uint64_t seed = 1; seed <= 12 && armies.size() < 2; ++seed) {
    // The game is closed before its directory is emptied, so the next one starts on a fresh save
    // and nothing of the last seed is carried over.
    CloseGame();
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    StartGame(seed);
    Frames(1);
    gm().goodDistance = 320;
    gm().evilDistance = 150;
    gm().SetGold(5000, false);
    gm().SetGold(700, true);
    gm().SetUnearnedGoodBossPoints(4);
    gm().SetGems(77);
    gm().SetKillCount(9);
    gm().SetKillCountAmount(3);
    // Any text that is not empty will do here: the reset is expected to blank both entries, which
    // would prove nothing if they started out empty.
    save().SaveDataString("GoodOfflineTime", "-8584510112740898357");
    save().SaveDataString("EvilOfflineTime", "-8584510112740898357");
    // A campaign's own gains: a hired member, a spell, a perk, a quest and its boost, a message.
    HireFirstMember(true, 12);  // Evil, which wins a tie anyway
    Research* spell = gm().spellManager->GetSpellByOrder(0);
    ASSERT_NE(spell, nullptr);
    save().SaveData(std::string(ResearchName(spell->researchID)) + "Unlocked", 1);
    Perk* perk = gm().perkManager->GetPerk(1);
    ASSERT_NE(perk, nullptr);
    perk->Unlock(false);
    gm().questManager->SetQuestGoldLevel(2, false);
    gm().questManager->SetRandomQuest(false);
    gm().messageManager->RequestNewMessage("x");
    // Taken before the reset, because the reset itself counts the victory.
    const int32_t evilWins = gm().GetVictoryCount(true);
    gm().Reset();
    EXPECT_FALSE(gm().entityManager->evilPlayers[1]->IsUnlocked());
    const auto& mains = gm().IsInVillainMode() ? gm().entityManager->evilPlayers : gm().entityManager->goodPlayers;
    EXPECT_TRUE(mains[0]->IsUnlocked()) << "the main character of the new campaign";
    // The spell and perk pointers were fetched before the reset, so these checks rely on the reset
    // relocking the same objects instead of replacing them.
    EXPECT_FALSE(spell->IsUnlocked());
    EXPECT_FALSE(perk->IsUnlocked(false));
    EXPECT_FALSE(gm().questManager->IsQuestActive());
    EXPECT_EQ(gm().questManager->GetQuestGoldLevel(), 0);
    EXPECT_TRUE(gm().messageManager->messages.empty());
    // What the reset clears and what it keeps.
    EXPECT_EQ(gm().GetKillCount(), 0);
    EXPECT_EQ(gm().GetKillCountAmount(), 0);
    EXPECT_EQ(save().GetSaveDataString("GoodOfflineTime"), "");
    EXPECT_EQ(save().GetSaveDataString("EvilOfflineTime"), "");
    EXPECT_EQ(gm().GetVictoryCount(true), evilWins + 1) << "the stronger army won";
    EXPECT_EQ(gm().goodDistance, 0);
    EXPECT_EQ(gm().evilDistance, 0);
    EXPECT_EQ(save().GetSaveDataDouble("GoodGold"), 0);
    EXPECT_EQ(save().GetSaveDataDouble("EvilGold"), 0);
    EXPECT_EQ(gm().GetUnearnedGoodBossPoints(), 0);
    EXPECT_EQ(gm().GetPrestigelevel(), 1);
    EXPECT_EQ(gm().GetGems(), 77) << "gems survive";
    EXPECT_EQ(lm().GetBattleNumber(), 1);
    EXPECT_TRUE(lm().FindLocationById(LocationID::GoodHome)->IsLocationUnlocked());
    EXPECT_FALSE(lm().FindLocationById(LocationID::GoodBattle)->IsLocationUnlocked());
    EXPECT_TRUE(gm().IsHomeLocation());
    armies.insert(gm().IsInVillainMode());
  }
  EXPECT_EQ(armies.size(), 2u) << "either army may start the new campaign";
}

// The first call must cost nothing, even with plenty of gems. The second takes the full 250, sets
// the battle number to 0 and opens the battlefield by each army's own distance: Good at 310 metres
// has reached it, Evil at 299 has not.
TEST_F(Campaign, PaidBattleDistanceReset) {
  lm().SetBattleNumber(2);
  gm().SetGems(1000);
  lm().ResetDistance();
  EXPECT_EQ(gm().GetGems(), 1000) << "at 300 metres there is nothing to reset";
  lm().SetBattleNumber(3);
  gm().SetGems(250);
  gm().goodDistance = 310;
  gm().evilDistance = 299;
  lm().ResetDistance();
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_EQ(lm().GetBattleNumber(), 0);
  EXPECT_TRUE(lm().FindLocationById(LocationID::GoodBattle)->IsLocationUnlocked());
  EXPECT_FALSE(lm().FindLocationById(LocationID::EvilBattle)->IsLocationUnlocked());
}

// The battle's story lines, the clamped fall times and the prestige that ends it, for each
// winner.
TEST_F(Campaign, FallTimesAreClampedAndTheBattleEndsInAPrestige) {
  struct Case {
    bool evilWins;
    const char* lines[2];  // queued at the end of the battle
  };
  for (const Case c : {Case{false, {"But Evil was held at bay...", "For now..."}},
                       Case{true, {"But, ultimately, Evil triumphed...", "As it so often does..."}}}) {
    CloseGame();
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    StartGame();
    Frames(1);
    lm().StopMoving();
    // This refers to a list owned by the current game, so it has to be taken again after every
    // restart.
    const auto& story = gm().messageManager->messages;
    HireFirstMember(c.evilWins, 400);
    HireFirstMember(!c.evilWins, 0);
    const double g = gm().entityManager->GetTotalDPS(false), e = gm().entityManager->GetTotalDPS(true);
    // A lead of more than ten times pushes both fall times to their limits, 5 seconds for the
    // winner and 0.5 for the loser. A closer match could land between them.
    ASSERT_GT(c.evilWins ? e : g, 10 * (c.evilWins ? g : e));
    lm().StartBattle();
    EXPECT_TRUE(lm().IsCharging());
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story.back(), "And so a great battle was fought...");
    lm().StartBattle();  // ignored
    game->RunFor(4.05);
    EXPECT_TRUE(lm().Battling());
    EXPECT_EQ(story.back(), "A true battle of Good Vs Evil...");
    EXPECT_FLOAT_EQ(c.evilWins ? lm().evilFallTime : lm().goodFallTime, 5.0f);
    EXPECT_FLOAT_EQ(c.evilWins ? lm().goodFallTime : lm().evilFallTime, 0.5f);
    // No battle lines stand away from the battlefield: the first fall ends the battle.
    game->RunFor(1.6);
    EXPECT_TRUE(lm().IsBattleOver());
    ASSERT_GE(story.size(), 2u);
    EXPECT_EQ(story[story.size() - 2], c.lines[0]);
    EXPECT_EQ(story.back(), c.lines[1]);
    // Eight seconds after the end the screen closes over the battle picture; two seconds
    // later the reset runs.
    Transitioner* cover = Transitioner::Find(game->engine().scene());
    ASSERT_NE(cover, nullptr);
    // The battle ended somewhere within the last 1.6 seconds, so at most 7.9 of the eight seconds
    // have passed after this run and the cover must still be idle. At least 6.3 have passed, so
    // the 120 frames polled next are enough to see it start.
    game->RunFor(6.3);
    EXPECT_FALSE(cover->IsPlaying());
    for (int i = 0; i < 2 * 60 && !cover->IsPlaying(); ++i) Frames(1);
    ASSERT_TRUE(cover->IsPlaying());
    EXPECT_EQ(cover->transition->texture, "ui/icon/battle");
    EXPECT_EQ(cover->transition->effect, ScreenTransition::Effect::Fade);
    // The two runs straddle the two-second mark: at 1.9 seconds the prestige is still 0, at 2.1 it
    // has been raised.
    game->RunFor(1.9);
    EXPECT_EQ(gm().GetPrestigelevel(), 0);
    game->RunFor(0.2);
    EXPECT_EQ(gm().GetPrestigelevel(), 1);
    EXPECT_FALSE(lm().IsInBattleMode());
    EXPECT_EQ(gm().GetVictoryCount(c.evilWins), 1);
    EXPECT_EQ(gm().GetVictoryCount(!c.evilWins), 0);
  }
}

}  // namespace
}  // namespace hs
