// The weekly event: week numbers with Wednesday starts, the rotation, token steps from
// every counting site, tiers claimed in order, the time to the next event, and its tab.
#include <gtest/gtest.h>

#include "combat/enemy_entity.h"
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"
#include "ui/event_ui.h"

namespace hs::test {
namespace {

// A text that does not parse fails the test and prints itself, but the test goes on, so the
// comparison that follows still runs on whatever t holds.
SystemTime Moment(const char* iso) {
  SystemTime t;
  EXPECT_TRUE(ParseIso8601(iso, t)) << iso;
  return t;
}

// The week number counts the Wednesdays of the year so far. In 2025 they fall on 1 January and 52
// weeks later on 31 December, which gives week 53. In 2026 the first is 7 January, so the six days
// before it still carry 53. From there 8 April is 91 days on, 13 full weeks, hence week 14.
TEST(WeekNumber, WeeksStartOnWednesdayWithTheFirstFullWeekRule) {
  struct Case { const char* at; int32_t week; };
  for (const Case c : {Case{"2025-01-01T00:00:00Z", 1},   // a Wednesday 1 January
                       Case{"2025-12-31T23:59:59Z", 53},
                       Case{"2026-01-06T12:00:00Z", 53},  // before 2026's first Wednesday
                       Case{"2026-01-07T00:00:00Z", 1},
                       Case{"2026-01-13T23:59:59Z", 1},
                       Case{"2026-01-14T00:00:00Z", 2},
                       Case{"2026-04-08T00:00:00Z", 14},
                       Case{"2026-12-22T08:00:00Z", 50},
                       Case{"2026-12-23T00:00:00Z", 51}})
    EXPECT_EQ(WeeklyEventManager::WeekNumber(Moment(c.at)), c.week) << c.at;
}

// The result lies strictly after the given moment. One minute before midnight on Tuesday gives a
// wait of one minute, while midnight on Wednesday itself skips to the Wednesday after, so the wait
// is never zero.
TEST(WeekNumber, TheNextUpdateIsTheComingWednesdayAndAFullWeekOnAWednesday) {
  struct Case { const char* now; const char* next; };
  for (const Case c : {Case{"2026-12-20T10:00:00Z", "2026-12-23T00:00:00Z"},   // Sunday
                       Case{"2026-12-22T23:59:00Z", "2026-12-23T00:00:00Z"},   // Tuesday
                       Case{"2026-12-23T00:00:00Z", "2026-12-30T00:00:00Z"},   // Wednesday midnight
                       Case{"2026-12-23T06:30:00Z", "2026-12-30T00:00:00Z"},   // Wednesday: 7 days less 6.5 h
                       Case{"2026-12-26T18:00:00Z", "2026-12-30T00:00:00Z"}})  // Saturday
    EXPECT_EQ(WeeklyEventManager::NextUpdateAfter(Moment(c.now)), Moment(c.next)) << c.now;
}

class EventsTest : public PanelsFixture {
 protected:
  WeeklyEventManager& events() { return *gm().weeklyEventManager; }
  // The cast to a reference throws std::bad_cast if the engine runs on another kind of clock, so a
  // test cannot go on with a time it does not control.
  SimulatedWallClock& Wall() { return dynamic_cast<SimulatedWallClock&>(game->engine().wall()); }
  // A game whose event places are open, with the event of `type` running this week.
  void StartWith(WeeklyEventType type, double distance = 5, bool evil = false) {
    StartAt(distance, evil);
    // Standing still keeps the walk from adding distance tokens on its own; Act switches movement
    // on again for the Distance action.
    level().movement = false;
    // Without an open event place CanPlayerPlayEvents is false and no step counts.
    level().FindLocationById(LocationID::GoodEvent)->UnlockLocation();
    // Writing the type straight into the save bypasses the weekly rotation, so the running event
    // does not depend on the clock.
    save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(type));
  }
  WeeklyEvent* Active() { return events().GetActiveWeeklyEvent(); }
  // Does one thing a weekly event may count: kill an enemy, walk a while, win a battle.
  void Act(WeeklyEventType action) {
    if (action == WeeklyEventType::EnemyKills) {
      // The ASSERT below leaves only this helper, not the test that called it.
      EnemyEntity* e = em().GetFirstActiveEnemy();
      ASSERT_TRUE(e);
      // The flag is cleared so that the blow can hurt, and ten times the full health makes one
      // blow enough.
      e->indestructable = false;
      e->DamageEntity(e->GetMaxHealth() * 10, false);
    } else if (action == WeeklyEventType::Distance) {
      // The road is cleared before the walk. These removals must not count as kills: the test that
      // walks while the EnemyKills event runs expects its amount to stay at zero.
      em().DestroyEnemies();
      level().movement = true;
      Seconds(3);
    } else {
      // Every type other than the two above ends up here, since the reset stands for a battle won.
      gm().Reset();
    }
  }
};

// Four events take turns by week number: week 14 gives index 2 and week 15 index 3, as 14 % 4 and
// 15 % 4 do. The clock is set by hand, so the result is the same on any day the test runs.
TEST_F(EventsTest, TheWeekPicksTheEventInTurnAndANewWeekStartsFromZero) {
  StartAt(5);
  ASSERT_EQ(events().weeklyEvents.size(), 4u);
  Wall().Set(Moment("2026-04-08T09:00:00Z"));  // week 14
  // The amount and the claimed tier get values other than zero first, or the zeros expected after
  // the new event starts would prove nothing.
  events().SaveWeeklyEventAmount(9);
  events().SaveWeeklyEventReward(2);
  ASSERT_TRUE(events().CheckForNewEvent());
  events().CheckToStartNewEvent();
  EXPECT_EQ(Active(), events().weeklyEvents[2]);
  EXPECT_EQ(events().GetWeeklyEventAmount(), 0);
  EXPECT_EQ(events().GetWeeklyEventReward(), 0);
  EXPECT_EQ(save().GetSaveData("LastWeeklyEvent"), 14);
  // A second start within the same week would wipe these 3 tokens, which is how the test notices
  // it.
  events().SaveWeeklyEventAmount(3);
  events().CheckToStartNewEvent();  // the same week: nothing changes
  EXPECT_EQ(events().GetWeeklyEventAmount(), 3);
  // One second past Wednesday midnight is enough to make a new week, and it is the second taken
  // off the full week below.
  Wall().Set(Moment("2026-04-15T00:00:01Z"));  // week 15
  events().CheckToStartNewEvent();
  EXPECT_EQ(Active(), events().weeklyEvents[3]);
  // On a Wednesday the next event is a full week away, less the time since midnight.
  EXPECT_EQ(events().TimeToNextUpdate(), 7 * 86400 - 1);
}

// Nine pairs of action and running event are tried, each in a freshly started game, and the amount
// may move only where the two are equal.
TEST_F(EventsTest, EachActionMovesOnlyItsOwnEventAndOnlyWhenEventsArePlayable) {
  for (WeeklyEventType action : {WeeklyEventType::EnemyKills, WeeklyEventType::Distance, WeeklyEventType::Battles}) {
    for (WeeklyEventType running : {WeeklyEventType::EnemyKills, WeeklyEventType::Distance, WeeklyEventType::Battles}) {
      // Both types fit in one number, the action in the tens and the running event in the units.
      SCOPED_TRACE(static_cast<int>(action) * 10 + static_cast<int>(running));
      StartWith(running);
      // One action is one token step here.
      for (WeeklyEvent* e : events().weeklyEvents) e->subAmountToCheck = 0;
      Act(action);
      // Only whether the amount moved is compared, not by how much, because a walk of three
      // seconds may bring more than one step.
      EXPECT_EQ(events().GetWeeklyEventAmount() > 0, action == running);
    }
  }
  // No event place open: nothing counts.
  StartAt(5);
  save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(WeeklyEventType::Battles));
  ASSERT_FALSE(gm().CanPlayerPlayEvents());
  // The same reset earns a token in the loop above when Battles runs, so the zero here comes from
  // the closed event place alone.
  gm().Reset();
  EXPECT_EQ(events().GetWeeklyEventAmount(), 0);
}

TEST_F(EventsTest, AStepCountsOnceItsShareIsReachedAndDropsTheSurplus) {
  StartWith(WeeklyEventType::Distance);
  // With a share of 100, the 60 that follow are kept but earn nothing. The next 350 bring the sum
  // to 410, which earns a single token, and the 310 left over are dropped rather than carried on.
  Active()->subAmountToCheck = 100;
  events().UpdateEvent(60, 1, WeeklyEventType::Distance);
  EXPECT_EQ(events().GetWeeklyEventAmount(), 0);
  events().UpdateEvent(350, 1, WeeklyEventType::Distance);  // one step, however long
  EXPECT_EQ(events().GetWeeklyEventAmount(), 1);
  EXPECT_EQ(events().GetSubAmount(), 0);
  // Tokens earned by the other army count for the same ladder.
  save().SaveData("VillainMode", 1);
  // Exactly 100 from an empty sub-amount is enough, so reaching the share counts and it need not
  // be exceeded.
  events().UpdateEvent(100, 1, WeeklyEventType::Distance);
  EXPECT_EQ(events().GetWeeklyEventAmount(), 2);
}

TEST_F(EventsTest, TiersAreClaimedInOrderAndEachTokenPricedRewardCountsOnce) {
  StartWith(WeeklyEventType::BossKills);
  WeeklyEvent* e = Active();
  // Later lines index the first two tiers, so the test stops here if the event is null or has
  // fewer.
  ASSERT_TRUE(e && e->eventRewards.size() >= 2);
  std::vector<NotificationRequest> asked;
  auto token = gm().notices.notification.Subscribe([&](const NotificationRequest& r) { asked.push_back(r); });
  // Enough tokens for the second tier cover the first as well, yet ClaimReward asks only about the
  // first, because the number of claimed tiers picks the tier and not the amount.
  events().SaveWeeklyEventAmount(e->eventRewards[1]->costAmount);
  events().ClaimReward();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].reward, e->eventRewards[0]);
  EXPECT_TRUE(asked[0].reward->GiveReward());
  // Giving the reward directly, without its dialog, also moves the claimed count on by one.
  EXPECT_TRUE(e->eventRewards[1]->GiveReward());
  EXPECT_EQ(events().GetWeeklyEventReward(), 2);
  EXPECT_EQ(events().GetWeeklyEventAmount(), e->eventRewards[1]->costAmount) << "tokens are never spent";
  // Claimed all: nothing more opens.
  events().SaveWeeklyEventReward(static_cast<int32_t>(e->eventRewards.size()));
  events().ClaimReward();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(e->AllPrizesClaimed());
  // The subscription writes into a local vector, so it ends before that vector goes out of scope.
  gm().notices.notification.Unsubscribe(token);
}

TEST_F(EventsTest, TheEventTabShowsTheLadderAndClaimsTheNextTierThroughTheDialog) {
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    StartWith(WeeklyEventType::BossKills, 5, evil);
    // StartWith opens the Good place only, and the Evil round travels to its own.
    level().FindLocationById(LocationID::EvilEvent)->UnlockLocation();
    WeeklyEvent* e = Active();
    // The tokens match the first tier's cost exactly, so that tier can be claimed and the dearer
    // second one cannot.
    events().SaveWeeklyEventAmount(e->eventRewards[0]->costAmount);
    Location* place = level().FindLocationById(evil ? LocationID::EvilEvent : LocationID::GoodEvent);
    level().Travel(place);
    Seconds(2.5);
    // The first visit in this run shows the event's news page.
    ASSERT_EQ(ui().activeUI, ui().newsUI);
    EXPECT_EQ(TextAt(event_paths::kNewsTitle), e->eventTitle);
    ASSERT_TRUE(Press(event_paths::kNewsClose));
    Frames(1);
    ASSERT_EQ(hud().activeTab, hud().eventUI);
    EXPECT_EQ(TextAt(event_paths::kEventTitle), e->eventTitle);
    EXPECT_EQ(TextAt(event_paths::kEventTokens), GameClass::ConvertNumberToNiceNumber(e->eventRewards[0]->costAmount));
    // A search from position 0 that returns 0 is a test for the prefix; the time after it changes,
    // so it is not compared.
    EXPECT_EQ(TextAt(event_paths::kEventTime).rfind("下次活动: ", 0), 0u);
    EXPECT_FALSE(Visible(std::string(event_paths::kEventTier[0]) + "/Claimed"));
    // The gems are read before the claim, and the check below looks at the difference. It needs
    // the first tier of this event to pay gems.
    const int32_t gems = gm().GetGems();
    ASSERT_TRUE(Press(event_paths::kEventClaim));
    ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
    EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "Claim?");
    ASSERT_TRUE(Pressable("Canvas/ConfirmUI/Window/Yes"));
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
    Frames(1);
    EXPECT_EQ(gm().GetGems(), gems + e->eventRewards[0]->rewardAmount);
    EXPECT_TRUE(Visible(std::string(event_paths::kEventTier[0]) + "/Claimed"));
    // The next tier is out of reach: its Yes cannot be pressed.
    ASSERT_TRUE(Press(event_paths::kEventClaim));
    EXPECT_FALSE(Pressable("Canvas/ConfirmUI/Window/Yes"));
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
  }
}

TEST_F(EventsTest, ANewWeekAtStartUpOpensTheNewsOnTheEvent) {
  for (bool newWeek : {true, false}) {
    SCOPED_TRACE(newWeek);
    StartAt(5);
    level().FindLocationById(LocationID::GoodEvent)->UnlockLocation();
    events().CheckToStartNewEvent();
    // Moving the saved week back by one makes the next start see a new week, without touching the
    // clock.
    if (newWeek) save().SaveData("LastWeeklyEvent", events().GetWeekNum() - 1);
    // The save is written out before the restart, so that the new game reads the changed week.
    game->store().Flush();
    StartGame();
    Frames(4);
    EXPECT_EQ(gm().showWeeklyEventNews, newWeek);
    EXPECT_EQ(ui().activeUI == ui().newsUI, newWeek);
    if (newWeek) {
      EXPECT_EQ(TextAt(event_paths::kNewsTitle), Active()->eventTitle);
    }
    // In both rounds the start leaves the current week in the save, so the news would not open
    // again on the next one.
    EXPECT_EQ(save().GetSaveData("LastWeeklyEvent"), events().GetWeekNum());
  }
}

// An owned item bought with wins is refused, but a tier of the event has to count all the same, or
// the ladder could never get past it.
TEST_F(EventsTest, AnOwnedItemClaimedWithTokensStillCountsItsTier) {
  StartWith(WeeklyEventType::Battles);
  WeeklyEvent* e = Active();
  Reward* owned = e->eventRewards[0];
  owned->rewardType = RewardType::Item;
  // The shipped first tier is rewritten in place, which needs the last item of the Good list to be
  // one that is owned once and not a potion.
  owned->rewardItem = gm().itemManager->goodAllItems.back();  // a trinket, owned already
  owned->rewardItemSide = ItemSide::Good;
  owned->rewardItem->Unlock(false);
  events().SaveWeeklyEventAmount(e->eventRewards[1]->costAmount);
  EXPECT_TRUE(owned->GiveReward());
  EXPECT_TRUE(e->eventRewards[1]->GiveReward());
  EXPECT_EQ(events().GetWeeklyEventReward(), 2);
}

}  // namespace
}  // namespace hs::test
