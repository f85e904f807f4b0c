// The gem hire, achievements and battle tabs of the main screen, opened and pressed
// through their menu buttons and widget paths.
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "journey/location.h"
#include "panels_fixture.h"
#include "platform/render/sprite.h"
#include "progression/achievement.h"
#include "progression/achievement_manager.h"
#include "ui/hud_pulse.h"
#include "ui/ui_character_icon.h"
#include "ui/unlock_character_ui.h"

namespace hs::test {
namespace {

using namespace panel_paths;

// Compares what three tabs show with the state behind them. Each test starts a fresh game, sets
// gems, heroes, achievements or boss points through the managers and the save, then opens a tab
// and reads texts, visibility and buttons by widget path. The hire and claim tests also press the
// buttons and read gems and unlocks back from the managers. Tests with several cases call StartAt
// inside the loop, so no case inherits money or heroes from the one before.
std::string Under(const char* path, const std::string& child) { return std::string(path) + "/" + child; }

class Tabs : public PanelsFixture {
 protected:
  // The id must belong to a hero in the game, since the pointer is dereferenced as it comes.
  // StartAt starts a new game, so fetch the hero again after it.
  PlayerEntity& Hero(EntityID id) { return *em().FindPlayerByEntity(id); }
};

// --- Gem hire -------------------------------------------------------------------------------

TEST_F(Tabs, GemHireShowsThePremiumAndTheNextHeroAndBuysThemWithGems) {
  // `next` is the hero offered in a fresh game, `after` the one offered once `next` is hired.
  struct Case { bool evil; const char* premium; const char* kind; EntityID next, after; };
  for (const Case c : {Case{false, "忍者", "英雄", EntityID::GoodAdventurer, EntityID::GoodKnight},
                       Case{true, "牛头怪", "恶棍", EntityID::EvilCyclops, EntityID::EvilSkeletonArcher}}) {
    SCOPED_TRACE(c.premium);
    StartAt(5, c.evil);
    level().movement = false;
    TravelTo(c.evil ? LocationID::EvilPrison : LocationID::GoodPrison);
    EXPECT_EQ(hud().activeTab, hud().unlockCharacterUI) << "the prison opens on the gem hire tab";
    // Leaves the tab that the arrival opened. Without this the check after the menu press would
    // pass even if the button did nothing.
    hud().PressHeroTab();
    ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Prison/Unlock"));
    ASSERT_EQ(hud().activeTab, hud().unlockCharacterUI);
    ASSERT_TRUE(Visible(kUnlockTab));
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "监狱");

    // Nothing bought yet.
    const PlayerEntity& next = Hero(c.next);
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Premium/Name")), c.premium);
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Premium/Desc")), std::string("永久解锁 ") + c.premium + ", 一个强大的" + c.kind);
    EXPECT_TRUE(Visible(kBuyPremium));
    EXPECT_FALSE(Visible(Under(kUnlockTab, "Premium/Hired")));
    EXPECT_EQ(TextAt(Under(kBuyPremium, "Cost")), "-500");
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Next/Name")), next.entityName);
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Next/Desc")), "现在，使用钻石而不是黄金来解锁您的下一个英雄。");
    EXPECT_EQ(TextAt(Under(kBuyNext, "Cost")), "-" + std::to_string(next.gemCost));
    EXPECT_TRUE(Visible(kBuyNext));
    EXPECT_FALSE(Visible(Under(kUnlockTab, "Next/Hired")));
    // The portraits take the heroes' rigs.
    auto* tab = static_cast<UnlockCharacterUI*>(hud().unlockCharacterUI);
    // The rig and its body part are asserted before use, because the comparison below dereferences
    // both.
    const Skeleton* rig = em().GetPurchasableCharacter()->GetSkeleton();
    ASSERT_TRUE(rig && rig->Part(RigPart::Body));
    EXPECT_EQ(tab->characterIcon->Shown(RigPart::Body), rig->Part(RigPart::Body)->sprite);
    ASSERT_TRUE(next.GetSkeleton() && next.GetSkeleton()->Part(RigPart::Body));
    EXPECT_EQ(tab->nextCharacterIcon->Shown(RigPart::Body), next.GetSkeleton()->Part(RigPart::Body)->sprite);

    // Short of gems: the shortage dialog, nothing taken, nothing hired.
    gm().SetGems(next.gemCost - 1);
    // The purse is one gem short of the next hero, and the same sum must refuse the premium at 500
    // too. That holds only while gemCost is at most 500: a price of 500 leaves 499.
    for (const char* buy : {kBuyPremium, kBuyNext}) {
      ASSERT_TRUE(Press(buy));
      EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency)) << buy;
      EXPECT_EQ(ui().confirmUI->storedCostType, static_cast<int32_t>(CostsType::Gems));
      // The dialog has to be closed before the next round, which presses a button on the main
      // screen again.
      ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
      ASSERT_TRUE(ui().IsCoreUIActive());
    }
    EXPECT_EQ(gm().GetGems(), next.gemCost - 1);
    EXPECT_FALSE(em().GetPurchasableCharacter()->IsPlayerPurchased());
    EXPECT_FALSE(next.IsUnlocked());

    // With the gems: the premium hero for 500, then the next hero for its price.
    gm().SetGems(500 + next.gemCost);
    // The purse holds exactly both prices, so each balance is known: after the 500 is taken
    // gemCost is left, and after the second purchase 0.
    ASSERT_TRUE(Press(kBuyPremium));
    EXPECT_EQ(gm().GetGems(), next.gemCost);
    EXPECT_TRUE(em().GetPurchasableCharacter()->IsPlayerPurchased());
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Premium/Desc")), std::string(c.premium) + " has been freed.");
    EXPECT_FALSE(Visible(kBuyPremium));
    EXPECT_TRUE(Visible(Under(kUnlockTab, "Premium/Hired")));
    EXPECT_EQ(TextAt("Canvas/CoreUI/Top/Gems/Amount"), std::to_string(next.gemCost)) << "the readout follows";

    ASSERT_TRUE(Press(kBuyNext));
    EXPECT_EQ(gm().GetGems(), 0);
    EXPECT_TRUE(next.IsUnlocked());
    // `next` still refers to the hero just hired, so the name is checked against `after`.
    EXPECT_EQ(TextAt(Under(kUnlockTab, "Next/Name")), Hero(c.after).entityName) << "the one after is offered";
  }
}

TEST_F(Tabs, GemHireWithEveryHeroHiredOffersNoMore) {
  StartAt(5);
  level().movement = false;
  // Sets the unlock flags straight in the save, before the tab opens and without paying. Heroes
  // for whom IsPlayerPurchased is false are passed over, as the premium one is until it is bought.
  for (PlayerEntity* p : em().Players(false))
    if (p->IsPlayerPurchased()) save().SaveData(p->Key("Unlocked"), 1);
  TravelTo(LocationID::GoodPrison);
  hud().PressUnlockCharacterTab();
  EXPECT_EQ(TextAt(Under(kUnlockTab, "Next/Desc")), "你所有的英雄都被解锁了");
  EXPECT_EQ(TextAt(Under(kUnlockTab, "Next/Name")), "");
  EXPECT_TRUE(Visible(Under(kUnlockTab, "Next/Hired")));
  EXPECT_FALSE(Visible(kBuyNext));
  // The portrait is the primary hero's.
  auto* tab = static_cast<UnlockCharacterUI*>(hud().unlockCharacterUI);
  const Skeleton* primary = em().GetPrimaryPlayer()->GetSkeleton();
  ASSERT_TRUE(primary && primary->Part(RigPart::Head));
  EXPECT_EQ(tab->nextCharacterIcon->Shown(RigPart::Head), primary->Part(RigPart::Head)->sprite);
}

// --- Achievements ---------------------------------------------------------------------------

TEST_F(Tabs, AchievementsClaimACompletedTierThroughItsButton) {
  StartAt(5);
  level().movement = false;
  AchievementManager& am = *gm().achievementManager;
  Achievement* battles = am.FindAchievementByID(AchievementID::AchievementBattles);
  ASSERT_TRUE(battles);
  // Completed before the tab opens, and the gems are then set to 0, so that every later balance is
  // the sum of the rewards claimed.
  am.CompleteAchievement(AchievementID::AchievementBattles, 1);  // tier 1 of 5: one battle
  gm().SetGems(0);
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Achievements"));
  ASSERT_EQ(hud().activeTab, hud().achievementsUI);
  // Ties widget entry 0 to `battles`; the checks on index 0 below rest on this order.
  ASSERT_EQ(am.GetAchievementByOrder(0), battles) << "the shared achievements come first";

  const std::string claim = kAchievementClaim[0];
  EXPECT_TRUE(Pressable(claim)) << "completed, not claimed";
  EXPECT_TRUE(Visible(Under(kAchievementClaim[0], "Gem")));
  EXPECT_FALSE(Visible(Under(kAchievementClaim[0], "Tick")));
  EXPECT_EQ(TextAt(Under(kAchievementClaim[0], "Reward")), "+10");
  EXPECT_EQ(TextAt(Under(kAchievementEntry[0], "Desc")), battles->GetDesc());
  EXPECT_TRUE(hud().achieveButton->GetComponent<HudPulse>()->pulsing) << "the menu button calls";
  // The next entry is not completed: shown with its gem but not pressable.
  EXPECT_FALSE(Pressable(kAchievementClaim[1]));
  EXPECT_TRUE(Visible(Under(kAchievementClaim[1], "Gem")));

  ASSERT_TRUE(Press(claim));
  EXPECT_EQ(gm().GetGems(), 10);
  // The claim moves the achievement to tier 2 while its count stays at one battle, so the button
  // goes dead until more are fought.
  EXPECT_EQ(battles->GetAchievementLevel(), 2);
  EXPECT_FALSE(Pressable(claim)) << "tier 2 needs three battles";
  EXPECT_EQ(TextAt(Under(kAchievementClaim[0], "Reward")), "+20");
  EXPECT_FALSE(hud().achieveButton->GetComponent<HudPulse>()->pulsing) << "the main screen was refreshed";

  // The last tier: once claimed, the tick replaces the gem for good.
  save().SaveData(battles->Key("Level"), 4);
  // The level saved just above skips the claims in between and puts the achievement on its fifth
  // and last tier, which 25 battles complete.
  am.CompleteAchievement(AchievementID::AchievementBattles, 25);
  // Nothing has been pressed since the state changed, so a frame is run for the open tab to take
  // it up.
  Frames(1);
  ASSERT_TRUE(Pressable(claim));
  ASSERT_TRUE(Press(claim));
  // The 10 gems from the first tier plus 100 for the last.
  EXPECT_EQ(gm().GetGems(), 110);
  EXPECT_FALSE(Pressable(claim));
  EXPECT_TRUE(Visible(Under(kAchievementClaim[0], "Tick")));
  EXPECT_FALSE(Visible(Under(kAchievementClaim[0], "Gem")));
  EXPECT_EQ(TextAt(Under(kAchievementClaim[0], "Reward")), "+0") << "nothing more to pay";
  // The result is ignored on purpose: the button is no longer pressable, and what counts is that
  // the gems stay the same.
  Press(claim);
  EXPECT_EQ(gm().GetGems(), 110) << "a claimed tier pays once";
}

TEST_F(Tabs, AchievementsPageThreeAtATimeToTheLastEntry) {
  StartAt(5);
  level().movement = false;
  hud().PressAchievementsTab();
  AchievementManager& am = *gm().achievementManager;
  const auto count = static_cast<int32_t>(am.sortedAchievements.size());
  ASSERT_GT(count, 3);
  // Index of the last page, counted from 0. With 10 entries it is 9 / 3 = 3, the header reads
  // "1/4" and one entry is left for the last page; with 9 it is 8 / 3 = 2 and the last page is
  // full.
  const int32_t last = (count - 1) / 3;
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/" + std::to_string(last + 1));
  // Two presses more than it takes to get from page 0 to the last, so running past the end is
  // tried as well.
  for (int32_t i = 0; i < last + 2; ++i) ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  EXPECT_EQ(hud().achievementsUI->pageNumber, last) << "paging stops at the last page";
  const int32_t onLast = count - last * 3;
  for (int32_t k = 0; k < 3; ++k) {
    // Slots beyond the remaining entries must be hidden, and their text is not read.
    EXPECT_EQ(Visible(kAchievementEntry[k]), k < onLast) << k;
    if (k < onLast) {
      EXPECT_EQ(TextAt(Under(kAchievementEntry[k], "Desc")), am.GetAchievementByOrder(last * 3 + k)->GetDesc());
    }
  }
}

// --- Battle ---------------------------------------------------------------------------------

TEST_F(Tabs, BattleTabShowsTheWinnerBeforeAndAfterTheBattle) {
  // With the armies even Evil wins; a second Good hero at level 200 turns the result.
  struct Case { bool strongGood; bool evilWins; };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.strongGood ? "strong Good army" : "armies even");
    StartAt(5);
    level().movement = false;
    if (c.strongGood) {
      gm().SetGold(1e15, false);
      em().goodPlayers[1]->Unlock(false);
      em().goodPlayers[1]->SetLevel(200);
    }
    gm().SetUnearnedGoodBossPoints(40);
    gm().SetUnearnedEvilBossPoints(30);
    TravelTo(LocationID::GoodBattle);
    // Confirms that the setup gives the intended winner before any text is judged by it.
    ASSERT_EQ(em().EvilVictory(), c.evilWins);
    ASSERT_EQ(hud().activeTab, hud().battleUI) << "the battlefield opens on the battle tab";
    ASSERT_TRUE(Visible(kBattleTab));

    // Run before and after the battle with the same expectations, so the outcome foretold must be
    // the outcome shown. The points stay at +40 and +30 for winner and loser alike: the 25% bonus
    // has its own label and is not added to them.
    auto check = [&] {
      const char* winner = c.evilWins ? "Evil" : "Good";
      const char* loser = c.evilWins ? "Good" : "Evil";
      EXPECT_EQ(TextAt(Under(kBattleTab, std::string(winner) + "/Outcome")), "胜利");
      EXPECT_EQ(TextAt(Under(kBattleTab, std::string(winner) + "/Bonus")), "+25% win bonus");
      EXPECT_TRUE(Visible(Under(kBattleTab, std::string(winner) + "/Crown")));
      EXPECT_EQ(TextAt(Under(kBattleTab, std::string(loser) + "/Outcome")), "失败");
      EXPECT_EQ(TextAt(Under(kBattleTab, std::string(loser) + "/Bonus")), "");
      EXPECT_FALSE(Visible(Under(kBattleTab, std::string(loser) + "/Crown")));
      EXPECT_EQ(TextAt(Under(kBattleTab, "Good/Points/Amount")), "+40");
      EXPECT_EQ(TextAt(Under(kBattleTab, "Evil/Points/Amount")), "+30");
    };
    check();
    level().StartBattle();
    ASSERT_TRUE(RunUntil([&] { return level().IsBattleOver(); }, 120));
    // Opens the tab again after the battle, so the second check does not read what was left from
    // the first.
    hud().PressBattleTab();
    check();
  }
}

}  // namespace
}  // namespace hs::test
