// The greedy bot with items and events: it buys the items of the day at the shop, drinks
// its potions from the items tab and claims the weekly event's tier, all by presses.
#include "app/bots.h"
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "progression/item.h"
#include "progression/weekly_event.h"

namespace hs::test {
namespace {

class BotWithItems : public PanelsFixture {};

TEST_F(BotWithItems, GreedyShopsDrinksAndClaimsThroughTheScreen) {
  StartAt(250, false);
  for (LocationID id : {LocationID::GoodShop, LocationID::GoodEvent})
    level().FindLocationById(id)->UnlockLocation();
  gm().SetGold(1e30, false);
  gm().SetGems(200);
  WeeklyEventManager& events = *gm().weeklyEventManager;
  save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(WeeklyEventType::BossKills));
  const WeeklyEvent* e = events.GetActiveWeeklyEvent();
  ASSERT_TRUE(e);
  events.SaveWeeklyEventAmount(e->eventRewards[0]->costAmount);
  ItemManager& items = *gm().itemManager;
  const Item* potion = items.GetRewardOfTheDay(true)->rewardItem;
  ASSERT_TRUE(potion);

  auto bot = MakeBot("greedy", 0);
  bool shopped = false, claimedThere = false;
  for (int i = 0; i < 60 * 150; ++i) {
    bot->BeforeFrame(*game, game->engine().clock().Time());
    game->Frame();
    const LocationID here = level().activeLocation->locationID;
    shopped = shopped || here == LocationID::GoodShop;
    claimedThere = claimedThere || (here == LocationID::GoodEvent && events.GetWeeklyEventReward() > 0);
  }
  EXPECT_TRUE(shopped);
  EXPECT_TRUE(items.ItemOfTheDayBought(false));
  EXPECT_TRUE(items.ItemOfTheDayBought(true));
  EXPECT_TRUE(items.GetRewardOfTheDay(false)->rewardItem->IsOwned(false));
  EXPECT_GE(potion->GetItemPower(false), 1) << "the potion bought was drunk";
  EXPECT_TRUE(claimedThere) << "the first tier was claimed at the event's place";
  EXPECT_TRUE(gm().IsMainLocation()) << "back on the road";
}

}  // namespace
}  // namespace hs::test
