// Time away: offline gold, its announcement, the two-day cap and the daily refresh.
#include <gtest/gtest.h>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "platform/store/save_codec.h"
#include "ui/ui_manager.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

using namespace std::chrono;

class Offline : public test::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    Frames(1);
    gm().levelManager->StopMoving();
    gm().goodDistance = 50;
    // Hire the first member so that the army has damage of its own.
    gm().SetGold(1e6, false);
    gm().entityManager->goodPlayers[1]->Unlock(false);
    gm().entityManager->goodPlayers[1]->SetLevel(40);
    gm().RaiseRefreshGame();
  }
  SimulatedWallClock& Wall() { return dynamic_cast<SimulatedWallClock&>(game->engine().wall()); }
  void Away(double secondsAway) { Wall().Shift(duration_cast<microseconds>(duration<double>(secondsAway))); }
  // Gold that `t` seconds away should pay by the offline rule, before the offline bonus.
  double Expected(double t) {
    const double dps = gm().entityManager->GetTotalDPS(false);
    double kills = t / (gm().GenerateEnemyMaxHealth() / dps);
    kills = std::min(kills, 2 * t);
    return kills <= 1 ? 0 : kills * gm().CalculateBaseGoldPerEnemy() * 0.25;
  }
};

TEST_F(Offline, ShortAbsenceIsPaidButNotAnnounced) {
  ASSERT_GT(gm().entityManager->GetTotalDPS(false), 0);
  gm().MarkOffline();
  Away(30);
  const double gold0 = gm().GetGold();
  EXPECT_EQ(gm().CalculateGoldOffline(), 0) << "under a minute: not announced";
  EXPECT_NEAR(gm().GetGold() - gold0, Expected(30), 1e-9);
  EXPECT_GT(gm().GetGold(), gold0);

  gm().MarkOffline();
  Away(60);
  gm().CalculateGoldOfflineWithMessage(true);
  EXPECT_NEAR(gm().offlineGoldMessage, Expected(60), 1e-9);
  EXPECT_EQ(gm().lastOfflineGoldAmount, gm().offlineGoldMessage);
  EXPECT_TRUE(gm().armySwappedMessage);
}

TEST_F(Offline, TheOfflineBonusRaisesThePayByItsPercent) {
  struct Case {
    double bonus;   // BonusOfflineGold of the army in play
    double factor;  // what it does to the pay
  };
  for (const Case c : {Case{0, 1.0}, Case{60, 1.6}, Case{250, 3.5}}) {
    gm().bonusManager->goodBonuses[static_cast<size_t>(BonusID::BonusOfflineGold)] = c.bonus;
    gm().MarkOffline();
    Away(600);
    const double paid = gm().CalculateGoldOffline();
    EXPECT_NEAR(paid, Expected(600) * c.factor, 1e-9 * paid) << c.bonus;
  }
}

TEST_F(Offline, SecondComputationFindsTheKeyEmpty) {
  gm().MarkOffline();
  Away(600);
  EXPECT_GT(gm().CalculateGoldOffline(), 0);
  EXPECT_EQ(save().GetSaveDataString("GoodOfflineTime"), "");
  EXPECT_EQ(gm().CalculateGoldOffline(), 0);
}

TEST_F(Offline, ThreeDaysCountAsTwo) {
  gm().MarkOffline();
  Away(3 * 86400);
  EXPECT_DOUBLE_EQ(gm().GetOfflineTime("GoodOfflineTime"), 172800);
}

TEST_F(Offline, ArmyAtDistanceZeroEarnsNothingAndSavesNoTime) {
  gm().goodDistance = 0;
  gm().MarkOffline();
  EXPECT_EQ(save().GetSaveDataString("GoodOfflineTime"), "");
  Away(86400);
  EXPECT_EQ(gm().CalculateGoldOffline(), 0);
}

TEST_F(Offline, ClockSetBackPaysNothing) {
  gm().MarkOffline();
  Away(-3600);
  const double gold0 = gm().GetGold();
  EXPECT_EQ(gm().CalculateGoldOffline(), 0);
  EXPECT_EQ(gm().GetGold(), gold0);
}

TEST_F(Offline, KillsAreCappedAtTwoPerSecond) {
  // A huge army: the cap decides.
  gm().entityManager->goodPlayers[1]->SetLevel(3000);
  ASSERT_GT(gm().entityManager->GetTotalDPS(false), 2 * gm().GenerateEnemyMaxHealth());
  gm().MarkOffline();
  Away(3 * 3600);
  const double paid = gm().CalculateGoldOffline();
  EXPECT_NEAR(paid, 21600 * gm().CalculateBaseGoldPerEnemy() * 0.25, 1e-6 * paid);
}

TEST_F(Offline, PauseAndResumePayTheTimeAway) {
  game->Pause(true);
  EXPECT_NE(save().GetSaveDataString("OfflineTime"), "");
  EXPECT_NE(save().GetSaveDataString("GoodOfflineTime"), "");
  Away(120);
  game->Pause(false);
  EXPECT_EQ(save().GetSaveDataString("OfflineTime"), "") << "read and emptied on resume";
  EXPECT_GT(gm().offlineGoldMessage, 0);
}

TEST_F(Offline, DailyRefreshOncePerCalendarDate) {
  // The fixture's calendar: 2026-12-22 16:00 local (UTC+8); the first frame refreshed.
  EXPECT_FALSE(gm().CanDailyRefresh());
  save().SaveDataString("LastDaily", "");
  EXPECT_TRUE(gm().CanDailyRefresh()) << "never refreshed";
  gm().ManageDailyRefresh();
  EXPECT_FALSE(gm().CanDailyRefresh());
  Away(7 * 3600);  // 23:00 the same day
  EXPECT_FALSE(gm().CanDailyRefresh());
  Away(3600);  // past midnight
  EXPECT_TRUE(gm().CanDailyRefresh());
  gm().ManageDailyRefresh();
  Away(-5 * 86400);  // the clock set to an earlier date
  EXPECT_TRUE(gm().CanDailyRefresh());
}

TEST_F(Offline, DailyRefreshMakesBothShopsPulseAgain) {
  Location* shop = gm().levelManager->FindLocationById(LocationID::GoodShop);
  shop->PressLocation();
  save().SaveDataString("LastDaily", "");
  gm().ManageDailyRefresh();
  EXPECT_FALSE(shop->IsLocationPressed());
}

TEST_F(Offline, TimeToNextRefreshCountsToOneMinutePastOneTomorrow) {
  SystemTime t;
  ASSERT_TRUE(ParseIso8601("2026-12-23T00:00:00+08:00", t));
  Wall().Set(t);
  EXPECT_EQ(gm().GetTimeToNextRefresh(), 90060);
  ASSERT_TRUE(ParseIso8601("2026-12-23T23:59:59+08:00", t));
  Wall().Set(t);
  EXPECT_EQ(gm().GetTimeToNextRefresh(), 3661);
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// A game closed for a while pays its time away on the next start, and refreshes the shop
// once on a new day.
TEST_F(Offline, NextStartPaysTheTimeAwayAndAnnouncesIt) {
  Frames(2);
  game->Close();
  const std::string closedAt = save().GetSaveDataString("GoodOfflineTime");
  ASSERT_FALSE(closedAt.empty());
  const double gold0 = gm().GetGold();
  CloseGame();
  // The next start, two hours later (the fixture's calendar starts at the same moment, so
  // the saved time is moved back instead).
  {
    PreferenceStore disk(SavePath());
    disk.Load();
    SystemTime t;
    ASSERT_TRUE(ParseDateTime(closedAt, t));
    disk.SetString("GoodOfflineTime", FormatDateTime(t - hours(2)));
    disk.Flush();
  }
  StartGame();
  Frames(1);
  EXPECT_GT(gm().GetGold(), gold0);
  EXPECT_EQ(gm().uiManager->confirmUI->notificationType, NotificationType::OfflineGold);
  EXPECT_FALSE(gm().CanDailyRefresh()) << "the first frame refreshed the day";
}

}  // namespace
}  // namespace hs
