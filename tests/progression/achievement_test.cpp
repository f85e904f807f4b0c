// Achievements: one tier at a time, claims, descriptions, counts and the platform unlocks.
#include <gtest/gtest.h>

#include "data/achievement_content.h"
#include "progression/achievement_manager.h"
#include "services/game_services.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

// Every test runs against a small hand-made achievement list in place of the shipped one: a shared
// gold achievement with three tiers and a one-tier achievement for each army. Progress enters
// through SetGold or CompleteAchievement, and the results are read back from the manager's
// counters, the achievement objects, the save and the platform service. Completing a tier and
// claiming it are separate steps, and only a claim opens the next tier. The last test leaves the
// small list aside and checks the shipped content.
class Achievements : public test::GameFixture {
 protected:
  AchievementManager* am = nullptr;

  static AchievementRecord Gold() {
    AchievementRecord r;
    r.id = AchievementID::AchievementGold;
    r.type = AchievementType::AchievementGold;
    r.goals = {10, 100, 1000};
    r.rewards = {1, 2, 3};
    r.playServicesIds = {"gold_1", "gold_2", "gold_3"};
    return r;
  }
  static AchievementRecord Distance(AchievementID id = AchievementID::AchievementDistance) {
    AchievementRecord r;
    r.id = id;
    r.type = AchievementType::AchievementDistance;
    r.goals = {100};
    r.rewards = {5};
    // The numeric id is part of the platform id, so the two records built by this helper never
    // share one.
    r.playServicesIds = {"far_" + std::to_string(static_cast<int>(id))};
    return r;
  }

  void SetUp() override {
    StartGame();
    Frames(1);
    am = gm().achievementManager;
    AchievementContent c;
    c.shared = {Gold()};
    c.good = {Distance(AchievementID::AchievementGoodTotalLevels)};
    c.evil = {Distance(AchievementID::AchievementEvilTotalLevels)};
    // Distance() lends the goal of 100 and the reward of 5. Only the type is replaced, because the
    // helper stamps both records as distance achievements.
    c.good[0].type = AchievementType::AchievementGoodTotal;
    c.evil[0].type = AchievementType::AchievementEvilTotal;
    am->Configure(c);
    // With no gems to begin with, the gem totals in the tests are exactly the rewards paid.
    gm().SetGems(0);
  }
  Achievement& gold() { return *am->FindAchievementByID(AchievementID::AchievementGold); }
};

TEST_F(Achievements, OneTierCompletesAtATime) {
  gm().SetGold(500, false);
  // Levels count from 1. 500 gold is past the goals of both 10 and 100, yet the achievement stays
  // on its first tier until that is claimed.
  EXPECT_EQ(gold().GetAchievementLevel(), 1);
  EXPECT_TRUE(gold().IsAchievementCompleted());
  EXPECT_EQ(gold().GetRewardAmount(), 1);
  gm().SetGold(5000, false);
  EXPECT_EQ(save().GetSaveData("AchievementGoldCompleted"), 1) << "a completed tier blocks the next until claimed";

  // Claiming pays, opens tier 2, and the checks complete it at once (5000 >= 100).
  am->ClaimAchievement(&gold());
  EXPECT_EQ(gm().GetGems(), 1);
  EXPECT_EQ(gold().GetAchievementLevel(), 2);
  EXPECT_TRUE(gold().IsAchievementCompleted());
  EXPECT_FALSE(gold().IsAchievementClaimed());
  EXPECT_EQ(gold().GetDesc(), "获得 100 金币");
}

TEST_F(Achievements, AfterTheLastClaimTheDescriptionKeepsTheLastGoal) {
  gm().SetGold(2000, false);
  // 2000 gold meets all three goals, so each claim finds the next tier already completed and the
  // loop needs no further gold.
  for (int i = 0; i < 3; ++i) am->ClaimAchievement(&gold());
  EXPECT_EQ(gm().GetGems(), 1 + 2 + 3);
  EXPECT_TRUE(gold().IsAchievementClaimed());
  EXPECT_TRUE(gold().IsAchievementMaxed());
  EXPECT_EQ(gold().GetRewardAmount(), 0);
  EXPECT_EQ(gold().GetDesc(), "获得 1,000 金币");
  am->ClaimAchievement(&gold());
  EXPECT_EQ(gm().GetGems(), 6) << "nothing more to claim";
  gm().SetGold(1e9, false);
  // Level 4 is one past the three tiers. It marks the maxed state, and more gold must not raise it
  // further.
  EXPECT_EQ(gold().GetAchievementLevel(), 4);
}

TEST_F(Achievements, ReportsUnderUnknownIdsAreIgnored) {
  // Neither id is in the configured list, so the lookup finds nothing and the huge amount must
  // leave the counts untouched.
  am->CompleteAchievement(AchievementID::AchievementBattles, 1e9);
  am->CompleteAchievement(AchievementID::None, 1e9);
  EXPECT_EQ(am->FindAchievementByID(AchievementID::AchievementBattles), nullptr);
  EXPECT_EQ(am->GetNumberOfCompletedAchievements(), 0);
}

TEST_F(Achievements, BothArmiesAreCountedOnEveryRecount) {
  am->CompleteAchievement(AchievementID::AchievementEvilTotalLevels, 150);
  EXPECT_EQ(am->numberOfCompletedEvilAchievements, 1);
  EXPECT_EQ(am->numberOfUnclaimedEvilAchievements, 1);
  EXPECT_EQ(am->numberOfCompletedGoodAchievements, 0);
  gm().SetGold(10, false);  // the shared one counts for both armies
  EXPECT_EQ(am->numberOfCompletedGoodAchievements, 1);
  // One evil achievement from the report above plus the shared gold one make two.
  EXPECT_EQ(am->numberOfCompletedEvilAchievements, 2);
  EXPECT_EQ(am->GetNumberOfUnclaimedAchievements(), 1) << "the army in play is Good";
  save().SaveData("VillainMode", 1);
  // Only the saved army changes between the two readings, and the total moves from the Good count
  // of 1 to the Evil count of 2.
  EXPECT_EQ(am->GetNumberOfUnclaimedAchievements(), 2);
}

TEST_F(Achievements, SortedListIsTheSharedOnesThenTheArmysOwn) {
  am->SortList();
  // Three achievements are configured, but the evil one stays out while Good is in play.
  ASSERT_EQ(am->sortedAchievements.size(), 2u);
  EXPECT_EQ(am->GetAchievementByOrder(0)->achievementID, AchievementID::AchievementGold);
  EXPECT_EQ(am->GetAchievementByOrder(1)->achievementID, AchievementID::AchievementGoodTotalLevels);
  EXPECT_EQ(am->GetAchievementByOrder(2), nullptr);
  EXPECT_EQ(am->GetAchievementByOrder(1)->GetDesc(), "你的正义军团总等级达到 100");
}

TEST_F(Achievements, CompletingATierUnlocksItsPlatformAchievementOnce) {
  gm().SetGold(20, false);
  const auto& unlocked = gm().playGameServices->UnlockedAchievements();
  EXPECT_TRUE(unlocked.count("gold_1"));
  EXPECT_FALSE(unlocked.count("gold_2"));
  // 30 is still past the first goal of 10 and short of the second goal of 100, so this second
  // report may add nothing.
  gm().SetGold(30, false);
  EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(Achievements, ShippedListHoldsEveryAchievementWithItsTiers) {
  const AchievementContent& c = game->content().achievements;
  size_t n = c.good.size() + c.evil.size() + c.shared.size();
  EXPECT_EQ(n + 1, AchievementIDNames().size()) << "every member but None";
  // The three vectors are read side by side by tier, so a list of a different length would leave a
  // tier without its reward or platform id.
  for (const auto* list : {&c.good, &c.evil, &c.shared})
    for (const AchievementRecord& a : *list) {
      EXPECT_FALSE(a.goals.empty());
      EXPECT_EQ(a.goals.size(), a.rewards.size());
      EXPECT_EQ(a.goals.size(), a.playServicesIds.size());
    }
}

}  // namespace
}  // namespace hs
