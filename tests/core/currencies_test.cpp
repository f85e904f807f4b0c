// Wallets, counters and the growth of the economy with distance.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "journey/bonus_manager.h"
#include "progression/achievement_manager.h"
#include "services/game_services.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

using test::GameFixture;

// Checks amounts on two sides at once: what the game manager reports, and what the save holds
// under its keys. Each test but the time formatter starts a game of its own and runs at least one
// frame before it touches anything. Calls without an army argument act on the army in play, which
// follows the saved `VillainMode` value. Expected prices and growth are worked out with the same
// float constants the game uses, because the comparisons are nearly exact.
TEST_F(GameFixture, NewPlayerStartsWithNothingButTheFirstGems) {
  StartGame();
  Frames(1);
  EXPECT_EQ(gm().GetGold(), 0);
  EXPECT_EQ(gm().GetEarnedBossPoints(), 0);
  EXPECT_EQ(gm().GetUnearnedBossPoints(), 0);
  // The step of 1/60 is rounded to a float before it is widened to double. Worked out in double
  // from the start, the expected value would differ in its last digits and the exact comparison
  // would fail.
  EXPECT_EQ(gm().goodDistance, static_cast<double>(static_cast<float>(1.0 / 60.0) * 0.5f))
      << "the distance starts at 0; the first frame walks one step";
  EXPECT_EQ(gm().evilDistance, 0);
  EXPECT_EQ(gm().GetGems(), 100);
}

// A save with values that cannot be: they read as 0 (and are set so, once), counters at
// the end of their range stay there, and the game plays on.
TEST_F(GameFixture, AbsurdValuesFromTheSaveReadAsZeroOrSaturate) {
  {
    // The file has to be complete before `StartGame()` reads it. It mixes numbers too large for a
    // double, negative amounts and counters already at the top of the 32-bit range.
    std::ofstream(SavePath()) << R"(<map>
      <int name="CustomID" value="5" /><int name="GoodMainUnlocked" value="1" />
      <string name="GoodGold">1e400</string><string name="EvilGold">-inf</string>
      <int name="Gems" value="-5" /><int name="GoodBossPoints" value="-1" /><int name="TempEvilBossPoints" value="-9" />
      <int name="Prestige" value="2147483647" /><int name="EnemiesKilled" value="2147483647" />
      <int name="BossesKilled" value="2147483647" /><int name="GoodVictories" value="2147483647" />
      <int name="GoodMainLevel" value="2147483647" />
      <string name="GoodDistance">1e300</string><string name="EvilDistance">-12</string>
    </map>)";
  }
  SetLogLevel(spdlog::level::off);
  StartGame();
  Frames(2);
  EXPECT_EQ(gm().GetGold(), 0);
  EXPECT_EQ(save().GetCheckedDouble("EvilGold"), 0);
  EXPECT_EQ(save().GetSaveDataString("EvilGold"), "0") << "set to 0 once, so the file no longer holds it";
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 0);
  EXPECT_EQ(gm().GetUnearnedEvilBossPoints(), 0);
  EXPECT_LT(gm().goodDistance, 1.0) << "a distance of 1e300 is not walked";
  EXPECT_EQ(gm().evilDistance, 0);

  // Counters saturate instead of overflowing.
  gm().IncreasePrestigeLevel();
  gm().TrackEnemyKill();
  gm().TrackBossKill();
  EXPECT_EQ(gm().GetPrestigelevel(), SaveManager::kMaxCount);
  // One more step past the 32-bit maximum would wrap to a negative number, so a value above 0
  // shows that the counter held.
  for (const char* key : {"Prestige", "EnemiesKilled", "BossesKilled"})
    EXPECT_GT(save().GetSaveData(key), 0) << key;
  EXPECT_EQ(gm().GetVictoryCount(false), SaveManager::kMaxCount);
  EXPECT_GT(gm().GetPrestigeGoldBonus(), 1.0);

  // Writes: an amount that is not finite keeps the last good one; a negative one is 0.
  gm().SetGold(1234.5, false);
  gm().SetGold(std::numeric_limits<double>::infinity(), false);
  gm().SetGold(std::nan(""), false);
  EXPECT_EQ(gm().GetGold(), 1234.5);
  gm().AddGold(-5000);
  EXPECT_EQ(gm().GetGold(), 0);
  // The second addition would overflow 32 bits. The sum stops at one above `kMaxCount` instead,
  // and adding the lowest 32-bit number afterwards stops at 0.
  gm().AddGems(std::numeric_limits<int32_t>::max());
  gm().AddGems(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(save().GetSaveData("Gems"), SaveManager::kMaxCount + 1);
  gm().AddGems(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(gm().GetGems(), 0);
  // Text that is not a number still reads as 0, without a repair.
  save().SaveDataString("GoodGold", "lots");
  EXPECT_EQ(gm().GetGold(), 0);
  EXPECT_EQ(save().GetSaveDataString("GoodGold"), "lots");
  SetLogLevel(spdlog::level::info);
}

TEST_F(GameFixture, GoldOfTheArmyNotInPlayIsKeptApart) {
  StartGame();
  Frames(1);
  gm().AddGold(250, true);
  EXPECT_EQ(save().GetSaveDataDouble("EvilGold"), 250);
  EXPECT_EQ(save().GetSaveDataDouble("GoodGold"), 0);
  EXPECT_EQ(gm().GetGold(), 0) << "the Good army is played";
  gm().AddGold(40);
  EXPECT_EQ(gm().GetGold(), 40);
  // Changing the saved value is enough to make `GetGold()` read the other wallet; no gold moves
  // between the two.
  save().SaveData("VillainMode", 1);
  EXPECT_EQ(gm().GetGold(), 250);
}

TEST_F(GameFixture, EveryCurrencyWriteRaisesUpdateCurrency) {
  StartGame();
  Frames(1);
  int raised = 0;
  Subscription sub(gm().updateCurrency, [&] { ++raised; });
  // The order matters for the totals checked at the end, since each addition builds on an earlier
  // write: gems 7 - 2 = 5, and Good's earned points 3 + 1 = 4.
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"SetGold", [&] { gm().SetGold(5, false); }},
      {"AddGold", [&] { gm().AddGold(5); }},
      {"SetGems", [&] { gm().SetGems(7); }},
      {"AddGems", [&] { gm().AddGems(-2); }},
      {"SetEarnedGoodBossPoints", [&] { gm().SetEarnedGoodBossPoints(3); }},
      {"SetEarnedEvilBossPoints", [&] { gm().SetEarnedEvilBossPoints(3); }},
      {"AddEarnedBossPoints", [&] { gm().AddEarnedBossPoints(1); }},
      {"SetUnearnedGoodBossPoints", [&] { gm().SetUnearnedGoodBossPoints(3); }},
      {"AddUnearnedBossPoints", [&] { gm().AddUnearnedBossPoints(2, true); }},
      {"SetSeasonalCurrency", [&] { gm().SetSeasonalCurrency(9); }},
  };
  for (const auto& [name, write] : writes) {
    const int before = raised;
    write();
    // One write may raise the event more than once, so the check asks for at least one.
    EXPECT_GE(raised, before + 1) << name;
  }
  EXPECT_EQ(gm().GetGems(), 5);
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 4);
  EXPECT_EQ(gm().GetUnearnedEvilBossPoints(), 2);
}

TEST_F(GameFixture, KillTargetPastTheTableEndIsTheLastEntry) {
  StartGame();
  Frames(1);
  // The count amount is an index from 0: 1 selects 80, the increase to 2 selects 150, and 9 stays
  // on 150. The swap modifier does not stop at the table's end and uses the full 9, giving about
  // 1.8.
  gm().killCountTarget = {40, 80, 150};
  gm().SetKillCountAmount(1);
  EXPECT_EQ(gm().GetKillCountTarget(), 80);
  gm().IncreaseKillCountTarget();
  EXPECT_EQ(gm().GetKillCountTarget(), 150);
  gm().SetKillCountAmount(9);
  EXPECT_EQ(gm().GetKillCountTarget(), 150);
  EXPECT_DOUBLE_EQ(gm().GetSwapModifier(), static_cast<double>(9.0f * 0.2f));
}

// Health is 300 + 40 x 1.33^n, where n is the number of whole five-metre steps less one, and not
// below 0. So 9.99 metres gives n = 0 and 340, 10 gives n = 1 and 353.2, and 100 gives n = 19.
TEST_F(GameFixture, EnemyHealthGrowsEveryFiveMetresFromTen) {
  StartGame();
  Frames(1);
  const double m = static_cast<double>(1.33f);  // 1.3300000429153442
  const struct {
    double distance;
    double health;
  } cases[] = {
      {0, 340},
      {9.99, 340},
      {10, 353.20000171661377},
      {14.99, 353.20000171661377},
      {15, 300 + 40 * m * m},
      {100, 9320.724845412822},  // 300 + 40 x 1.33^19
  };
  for (const auto& c : cases) {
    gm().goodDistance = c.distance;
    EXPECT_DOUBLE_EQ(gm().GenerateEnemyMaxHealth(), c.health) << c.distance << " m";
  }
  // A damaged distance neither hangs nor breaks the number.
  EXPECT_TRUE(std::isinf(GameManager::DistanceGrowth(1e300)));
  // A distance that is not a number or is negative counts as no growth, a factor of 1, while an
  // enormous one ends at infinity without being stepped through.
  EXPECT_EQ(GameManager::DistanceGrowth(std::nan("")), 1.0);
  EXPECT_EQ(GameManager::DistanceGrowth(-50), 1.0);
}

TEST_F(GameFixture, BaseGoldPerEnemyWithEveryFactor) {
  StartGame();
  Frames(1);
  EXPECT_EQ(gm().CalculateBaseGoldPerEnemy(), 1.0);
  // Prestige 3, gold bonus 50, advert gold boost, gold-doubling item: 1 x 1.3 x 1.5 x 1.5 x 2.
  save().SaveData("Prestige", 3);
  // The bonus is written straight into Good's table, so it lasts only as long as nothing rebuilds
  // the tables during the test.
  gm().bonusManager->goodBonuses[static_cast<size_t>(BonusID::BonusGold)] = 50;
  save().SaveData("GoldTime", 600);
  ASSERT_FALSE(gm().goldenDevilItem.empty());
  save().SaveData(gm().goldenDevilItem + "UnlockedGood", 1);
  EXPECT_NEAR(gm().CalculateBaseGoldPerEnemy(), 5.85, 1e-6);
  EXPECT_DOUBLE_EQ(gm().CalculateBaseGoldPerEnemy(), 5.849999785423279);  // the float 1.3 of prestige
  // The gold rain is worth 200 enemies. The mine is worth 40, doubled below by a mine bonus of 100
  // percent.
  EXPECT_DOUBLE_EQ(gm().GetGoldForGoldRain(), 5.849999785423279 * 200);
  gm().bonusManager->goodBonuses[static_cast<size_t>(BonusID::BonusGoldMine)] = 100;
  EXPECT_DOUBLE_EQ(gm().GetGoldForMine(), 5.849999785423279 * 40 * 2);

  // A quest gold level adds 0.15 inside the bonus factor.
  save().SaveData("GoldTime", 0);
  save().SaveData(gm().goldenDevilItem + "UnlockedGood", 0);
  save().SaveData("GoodQuestGoldBoost", 2);
  // Level 2 adds 0.3 to the 0.5 of the gold bonus, so the result is 1.3 x 1.8 = 2.34. Multiplied
  // as a factor of its own it would be 1.3 x 1.5 x 1.3 = 2.535.
  EXPECT_DOUBLE_EQ(gm().CalculateBaseGoldPerEnemy(),
                   1.2999999523162842 * (1 + 0.5 + static_cast<double>(2.0f * 0.15f)));
}

TEST_F(GameFixture, ItemOfTheDayPriceFollowsThatArmysDistance) {
  StartGame();
  Frames(1);
  gm().goodDistance = 0;
  gm().evilDistance = 12;
  EXPECT_DOUBLE_EQ(gm().CalculateItemOfTheDayPrice(false), 10000);
  // Twelve metres lies in the first growth step, from 10 up to 15, so Evil's price grows once by
  // 1.33 although Good is the army in play.
  EXPECT_DOUBLE_EQ(gm().CalculateItemOfTheDayPrice(true), 10000 * static_cast<double>(1.33f));
}

// 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. The second argument is the text size
// of the unit names and the third decides whether seconds appear. The result is empty when no part
// is left to show, as with 59 seconds when seconds are off.
TEST(Currencies, ConvertIntToTimeShowsEachPartAboveZero) {
  const std::string all = "1<size=30>天 </size>1<size=30>小时 </size>1<size=30>分钟 </size>1<size=30>秒</size>";
  EXPECT_EQ(GameManager::ConvertIntToTime(90061, 30, true), all);
  EXPECT_EQ(GameManager::ConvertIntToTime(90061, 30, false),
            "1<size=30>天 </size>1<size=30>小时 </size>1<size=30>分钟 </size>");
  EXPECT_EQ(GameManager::ConvertIntToTime(7200, 25, true), "2<size=25>小时 </size>");
  EXPECT_EQ(GameManager::ConvertIntToTime(0, 30, true), "");
  EXPECT_EQ(GameManager::ConvertIntToTime(59, 30, false), "");
}

TEST_F(GameFixture, ANewSeasonalEventWipesTheOldSeasonsCurrency) {
  StartGame();
  Frames(1);
  // A build without a seasonal event, on a save from before any.
  gm().currentSeasonalEvent = SeasonalEvent::None;
  save().SaveData("CurrentSeasonalEvent", 0);
  gm().SetSeasonalCurrency(120);
  gm().CheckSeasonalEvent();
  EXPECT_EQ(gm().GetSeasonalCurrency(), 120) << "no event in this build: nothing changes";
  gm().IncreaseSeasonCurrency(5);
  EXPECT_EQ(gm().GetSeasonalCurrency(), 120) << "no event: no seasonal currency is earned";

  // The saved event is still 0, so the check sees a new season, wipes the 120 and records the new
  // event. The later check finds the two equal and leaves the 5 alone.
  gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
  gm().CheckSeasonalEvent();
  EXPECT_EQ(gm().GetSeasonalCurrency(), 0);
  EXPECT_EQ(save().GetSaveData("CurrentSeasonalEvent"), 1);
  gm().IncreaseSeasonCurrency(5);
  gm().CheckSeasonalEvent();
  EXPECT_EQ(gm().GetSeasonalCurrency(), 5) << "the same event keeps its progress";
}

TEST_F(GameFixture, CountersReportToTheirAchievementsAndBoards) {
  StartGame();
  Frames(1);
  AchievementManager& am = *gm().achievementManager;
  gm().SetGold(1e6, false);
  EXPECT_TRUE(am.FindAchievementByID(AchievementID::AchievementGold)->IsAchievementCompleted());
  gm().SetDistance(120);
  EXPECT_TRUE(am.FindAchievementByID(AchievementID::AchievementDistance)->IsAchievementCompleted());
  gm().TrackEnemyKill();
  gm().TrackBossKill();
  EXPECT_EQ(save().GetSaveData("EnemiesKilled"), 1);
  EXPECT_EQ(save().GetSaveData("BossesKilled"), 1);
  // A single boss kill completes its achievement, while a single enemy kill is not enough for the
  // other.
  EXPECT_TRUE(am.FindAchievementByID(AchievementID::AchievementBossesKilled)->IsAchievementCompleted());
  EXPECT_FALSE(am.FindAchievementByID(AchievementID::AchievementEnemiesKilled)->IsAchievementCompleted());

  gm().SaveDistance();
  const auto& boards = gm().playGameServices->Boards();
  // The entry is asserted first because `at()` throws on a missing key.
  ASSERT_TRUE(boards.count(PlayGameServices::kDistanceBoard));
  EXPECT_EQ(boards.at(PlayGameServices::kDistanceBoard).last, 120);
}

}  // namespace
}  // namespace hs
