// The bundle screen and the store-checkout stand-in, pressed and read as a player.
#include <algorithm>
#include <set>

#include "adverts_fixture.h"
#include "combat/player_entity.h"
#include "data/bundle_content.h"
#include "data/event_content.h"
#include "data/item_content.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/clock.h"
#include "progression/chest.h"
#include "progression/item.h"
#include "progression/weekly_event.h"
#include "services/bundles.h"
#include "ui/chest_ui.h"
#include "ui/core_ui.h"
#include "ui/event_ui.h"
#include "ui/mtx_ui.h"

namespace hs::test {
namespace {

// Ends in a slash so that a part's path can follow directly. It is wrapped in std::string at each
// use because two character pointers cannot be added.
constexpr const char* kWin = "Canvas/MTXUI/Window/";

// Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function that
// returns nothing; a bad text still fails the test.
SystemTime Moment(const char* iso) {
  SystemTime t;
  EXPECT_TRUE(ParseIso8601(iso, t)) << iso;
  return t;
}

// Steps shared by the bundle tests. A failed ASSERT inside one of them leaves only that helper,
// and the calling test goes on.
class Bundles : public AdvertsFixture {
 protected:
  // Needs the HUD in front, since the gem button belongs to it.
  void OpenBundles() {
    ASSERT_TRUE(Press("Canvas/CoreUI/Top/GemButton"));
    Frames(1);
    ASSERT_TRUE(Visible("Canvas/MTXUI"));
  }
  // Turns pages until the title matches. The pages wrap, so the starting page does not matter; ten
  // presses bound the search, and the last check reports a title that is not on offer.
  void ShowBundle(const std::string& title) {
    for (int i = 0; i < 10 && TextAt(std::string(kWin) + "Bundle/Title") != title; ++i) {
      Press(std::string(kWin) + "Next");
      Frames(1);
    }
    ASSERT_EQ(TextAt(std::string(kWin) + "Bundle/Title"), title);
  }
  // Buys the bundle on the current page, through the checkout and its confirm button. To cancel a
  // checkout, a test has to press the buttons itself.
  void Buy() {
    ASSERT_TRUE(Press(std::string(kWin) + "Bundle/Buy"));
    Frames(1);
    ASSERT_TRUE(Visible(std::string(kWin) + "Checkout"));
    // The checkout must say openly that it is a test shop and takes no real payment.
    EXPECT_EQ(TextAt(std::string(kWin) + "Checkout/Box/StandIn"), "测试商店 (替身)\n这里不会真正付款");
    ASSERT_TRUE(Press(std::string(kWin) + "Checkout/Box/Confirm"));
    Frames(1);
  }
};

TEST_F(Bundles, PagesWrapAndShowEachBundlesRewards) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  const size_t n = gm().bundleManager->OnOffer().size();
  // With a single bundle the first and last page would be the same, and the wrap below would show
  // nothing.
  ASSERT_GE(n, 3u);
  EXPECT_EQ(TextAt(std::string(kWin) + "Page"), "1/" + std::to_string(n));
  // Going back from page 1 lands on the last page.
  Press(std::string(kWin) + "Prev");
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kWin) + "Page"), std::to_string(n) + "/" + std::to_string(n));
  ShowBundle("新手礼包");
  EXPECT_TRUE(Visible(std::string(kWin) + "Bundle/Rewards/Reward2"));
  // This bundle has two rewards, so the third slot must be hidden instead of keeping another
  // bundle's content.
  EXPECT_FALSE(Visible(std::string(kWin) + "Bundle/Rewards/Reward3"));
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Rewards/Reward1/Amount"), "800 钻石");
  Press(std::string(kWin) + "Close");
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
}

TEST_F(Bundles, AConsumableBundlePaysEachTimeAnOwnedOneOnce) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  ShowBundle("一袋钻石");
  const int32_t gems = gm().GetGems();
  Buy();
  Buy();
  // Two purchases of 500 gems each; a bundle treated as owned after the first would stop at 500.
  EXPECT_EQ(gm().GetGems(), gems + 1000);
  EXPECT_EQ(TextAt(std::string(kWin) + "Gems/Amount"), GameClass::ConvertNumberToNiceNumber(gems + 1000));

  ShowBundle("黄金恶魔");
  EXPECT_FALSE(gm().IsGoldDoubled());
  Buy();
  EXPECT_TRUE(gm().IsGoldDoubled());
  // The same purchase that doubles the gold also removes the adverts.
  EXPECT_TRUE(gm().AdvertsRemoved());
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Buy/Price"), "已拥有");
  EXPECT_FALSE(Pressable(std::string(kWin) + "Bundle/Buy"));
  // Counts every confirmed purchase: two bags of gems and the gold bundle.
  EXPECT_EQ(Key("IAPOrders"), 3);

  // Cancelling the checkout buys nothing.
  ShowBundle("一箱钻石");
  Press(std::string(kWin) + "Bundle/Buy");
  Frames(1);
  Press(std::string(kWin) + "Checkout/Box/Close");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 1000);

  // Ownership has to come back from the save, not from the bundle objects of the closed game.
  CloseGame();
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  ShowBundle("黄金恶魔");
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Buy/Price"), "已拥有") << "the record survives a restart";
}

// Saves that carry only the purchase flags must still give the lasting benefits, but must not pay
// the bundle's gems at the start or at any later one.
TEST_F(Bundles, OlderPurchasesAreHonouredAtStart) {
  StartOnRoad([&] {
    save().SaveData("DoubleGold", 1);
    save().SaveData("NewPlayerDeal", 1);
  });
  const int32_t gems = gm().GetGems();
  EXPECT_EQ(gems, 100) << "a new player's gems only: the new-player bundle is marked owned, not paid";
  EXPECT_TRUE(gm().IsGoldDoubled());
  EXPECT_TRUE(gm().bundleManager->NewPlayerDealIAP()->AlreadyUnlocked());
  CloseGame();
  StartOnRoad();
  EXPECT_EQ(gm().GetGems(), gems) << "owned bundles pay nothing again";
}

// The running weekly event's own bundle, reached from the event place as a player does.
class WeeklyBundle : public Bundles {
 protected:
  WeeklyEventManager& events() { return *gm().weeklyEventManager; }
  // The cast to a reference throws if the game runs on another kind of clock, so a wrong setup
  // fails at once.
  SimulatedWallClock& Wall() { return dynamic_cast<SimulatedWallClock&>(game->engine().wall()); }
  // Text of one part of the event tab's bundle card, such as its title or price.
  std::string Card(const std::string& part) { return TextAt(std::string(bundle_paths::kEventInAppCard) + "/" + part); }
  // On the event place's event-bundle tab (the news page of the first visit closed).
  void OpenEventBundleTab(bool evil) {
    // The army is chosen through the save before the first frames; the place unlocked below has to
    // belong to that same army.
    StartOnRoad([&] {
      save().SaveData("NewPlayerButton", 2);
      if (evil) save().SaveData("VillainMode", 1);
    });
    Location* place = level().FindLocationById(evil ? LocationID::EvilEvent : LocationID::GoodEvent);
    ASSERT_TRUE(place);
    // Unlocked directly, because a new game has not reached the event place.
    place->UnlockLocation();
    level().Travel(place);
    // Gives the journey time to end and the news page time to open.
    Seconds(3);
    // The news page does not come up on every visit, so it is checked and closed only when it is
    // in front; left open, it would cover the tab.
    if (ui().activeUI == ui().newsUI) {
      // The news page shows the event's bundle too.
      const IAPItem* own = events().GetActiveWeeklyEvent()->iapItem;
      ASSERT_TRUE(own);
      EXPECT_EQ(TextAt(std::string(bundle_paths::kNewsBundle) + "/Title"), own->title);
      ASSERT_TRUE(Press(event_paths::kNewsClose));
      Frames(1);
    }
    ASSERT_TRUE(Press(bundle_paths::kEventTabBundleButton));
    Frames(1);
    ASSERT_TRUE(Visible(bundle_paths::kEventInAppTab));
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "活动礼包");
  }
};

TEST_F(WeeklyBundle, TheTabShowsTheBundleOfEachWeeksEventInTurn) {
  OpenEventBundleTab(false);
  // With four events, the indexes below match the remainder of the week number: 14 gives 2, 15
  // gives 3, 16 gives 0 and 17 gives 1.
  ASSERT_EQ(events().weeklyEvents.size(), 4u);
  // Weeks 14 to 17 of 2026 run the events at 2, 3, 0 and 1 of the rotation.
  const struct {
    const char* wednesday;
    size_t index;
  } weeks[] = {{"2026-04-08T09:00:00Z", 2}, {"2026-04-15T09:00:00Z", 3}, {"2026-04-22T09:00:00Z", 0},
               {"2026-04-29T09:00:00Z", 1}};
  std::set<std::string> titles;
  for (const auto& w : weeks) {
    SCOPED_TRACE(w.wednesday);
    // The clock has to move first, because the check on the next line picks the event by the
    // current time. The frame after it lets the tab redraw.
    Wall().Set(Moment(w.wednesday));
    events().CheckToStartNewEvent();
    Frames(1);
    const WeeklyEvent* e = events().weeklyEvents[w.index];
    ASSERT_EQ(events().GetActiveWeeklyEvent(), e);
    ASSERT_TRUE(e->iapItem) << "every event has its own bundle";
    EXPECT_EQ(Card("Title"), e->iapItem->title);
    EXPECT_EQ(TextAt(std::string(bundle_paths::kEventInAppTab) + "/Event"), "本周活动: " + e->eventTitle);
    // Only the start of the text is compared, since the time left after it depends on the clock.
    EXPECT_EQ(TextAt(std::string(bundle_paths::kEventInAppTab) + "/Time").rfind("限时: ", 0), 0u);
    EXPECT_EQ(Card("Buy/Price"), e->iapItem->price);
    EXPECT_TRUE(Pressable(std::string(bundle_paths::kEventInAppCard) + "/Buy"));
    // The card has three slots; those beyond the bundle's number of rewards must be hidden, or
    // last week's would remain.
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(Visible(std::string(bundle_paths::kEventInAppCard) + "/Rewards/Reward" + std::to_string(i + 1)),
                i < e->iapItem->rewards.size());
    titles.insert(Card("Title"));
  }
  // A set drops repeats, so four titles mean that the card really changed every week.
  EXPECT_EQ(titles.size(), 4u);
  // The bundle screen's weekly entry is the same bundle.
  const IAPItem* entry = gm().bundleManager->WeeklyEventIAP();
  ASSERT_TRUE(entry);
  // The screen's weekly entry has no rewards itself and resolves to the active event's bundle, so
  // the very same object is expected.
  EXPECT_EQ(entry->GetIAPItem(), events().GetActiveWeeklyEvent()->iapItem);
}

TEST_F(WeeklyBundle, BuyingPaysTheEventsBundleOnceAndOwnedSurvivesARestart) {
  // One army each, each in a week whose bundle brings a hero and gems.
  const struct {
    bool evil;
    const char* wednesday;
    WeeklyEventType type;
    EntityID hero;
    const char* heroLine;
    int32_t gems;
    const char* orders;
  } cases[] = {{false, "2026-04-15T09:00:00Z", WeeklyEventType::Battles, EntityID::GoodNinja, "英雄: 忍者", 800,
                "IAPEventBattlesOrders"},
               {true, "2026-04-29T09:00:00Z", WeeklyEventType::EnemyKills, EntityID::EvilMinotaur, "英雄: 牛头怪", 600,
                "IAPEventEnemyKillsOrders"}};
  // Runs on across both cases, because the second game continues the first one's save and its
  // order count.
  int32_t orders = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.evil);
    OpenEventBundleTab(c.evil);
    Wall().Set(Moment(c.wednesday));
    events().CheckToStartNewEvent();
    Frames(1);
    ASSERT_EQ(events().GetActiveWeeklyEvent()->weeklyEventType, c.type);
    const IAPItem* own = events().GetActiveWeeklyEvent()->iapItem;
    // Copied as text, since `own` belongs to the running game and must not be used after CloseGame
    // below.
    const std::string id = own->id;
    ASSERT_EQ(Card("Title"), own->title);
    EXPECT_EQ(Card("Rewards/Reward1/Amount"), c.heroLine);
    EXPECT_EQ(Card("Rewards/Reward2/Amount"), std::to_string(c.gems) + " 钻石");
    // If the hero were already owned, the check after the purchase would prove nothing.
    ASSERT_FALSE(em().IsPlayerPurchasedByEntityID(c.hero));
    const int32_t gems = gm().GetGems();
    // The card's buy opens the checkout stand-in on this bundle.
    ASSERT_TRUE(Press(std::string(bundle_paths::kEventInAppCard) + "/Buy"));
    Frames(1);
    ASSERT_TRUE(Visible(std::string(kWin) + "Checkout"));
    EXPECT_EQ(TextAt(std::string(kWin) + "Checkout/Box/Title"), own->title);
    ASSERT_TRUE(Press(std::string(kWin) + "Checkout/Box/Confirm"));
    Frames(1);
    ++orders;
    EXPECT_EQ(gm().GetGems(), gems + c.gems);
    EXPECT_TRUE(em().IsPlayerPurchasedByEntityID(c.hero));
    // Each bundle keeps an order count of its own beside the total in IAPOrders.
    EXPECT_EQ(Key(c.orders), 1);
    EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Buy/Price"), "已拥有");
    Press(std::string(kWin) + "Close");
    Frames(1);
    // Closing the bundle screen returns to the tab the purchase began on, and its card must
    // already show the bundle as owned.
    ASSERT_EQ(hud().activeTab, hud().eventInAppUI);
    EXPECT_EQ(Card("Buy/Price"), "已拥有");
    EXPECT_FALSE(Pressable(std::string(bundle_paths::kEventInAppCard) + "/Buy"));
    // The week's package itself (its claim) pays nothing more than the hero again.
    events().BuyWeeklyEventPackage();
    EXPECT_EQ(gm().GetGems(), gems + c.gems);

    CloseGame();
    StartOnRoad();
    EXPECT_TRUE(gm().bundleManager->Find(id)->AlreadyUnlocked()) << "the record survives a restart";
    EXPECT_EQ(gm().GetGems(), gems + c.gems);
    // The restarted game has its own clock, so the week must be set again before the weekly entry
    // leads to the same bundle.
    Wall().Set(Moment(c.wednesday));
    events().CheckToStartNewEvent();
    EXPECT_FALSE(gm().bundleManager->Purchase(*gm().bundleManager->WeeklyEventIAP())) << "owned: the checkout is refused";
    // The refused purchase must not be counted as an order either.
    EXPECT_EQ(Key("IAPOrders"), orders);
  }
}

// Claims the bundle directly, without a checkout. A repeated claim restores a missing look but
// never pays gems twice.
TEST_F(Bundles, AnOwnedBundleGivesItsLooksAgainButItsOtherRewardsOnce) {
  StartOnRoad();
  const IAPItem* b = gm().bundleManager->Find("eventBossKills");
  // The once-only rule is about owned bundles; a consumable one would pay again.
  ASSERT_TRUE(b && !b->consumable);
  PlayerEntity* knight = em().FindPlayerByEntity(EntityID::GoodKnight);
  ASSERT_TRUE(knight);
  const int32_t gems = gm().GetGems();
  b->ClaimReward();
  EXPECT_TRUE(knight->IsAltSkinUnlocked(1));
  const Item* whetstone = nullptr;
  for (const Item* i : gm().itemManager->goodAllItems)
    if (i->itemID == ItemID::CritDamageRare) whetstone = i;
  ASSERT_TRUE(whetstone);
  EXPECT_TRUE(whetstone->IsUnlocked(false));
  EXPECT_EQ(gm().GetGems(), gems + 600);
  EXPECT_TRUE(b->AlreadyUnlocked());
  // Takes the look away in the save, so that the second claim has something to give back.
  save().SaveData(knight->Key("AltSkin1Unlocked"), 0);
  b->ClaimReward();
  EXPECT_TRUE(knight->IsAltSkinUnlocked(1)) << "a look is given again";
  EXPECT_EQ(gm().GetGems(), gems + 600) << "the gems are not";
  // Clearing the record makes the bundle count as not owned again.
  b->ResetSaveString();
  EXPECT_FALSE(b->AlreadyUnlocked());
}

TEST_F(Bundles, TheSeasonalBundleIsOnOfferDuringTheSeasonAndPaysChestsAndALook) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  const IAPItem* seasonal = gm().bundleManager->SeasonalIAP();
  ASSERT_TRUE(seasonal);
  // Asks for the offer anew at each call, because the list depends on the season set just before.
  auto offered = [&] {
    const auto offer = gm().bundleManager->OnOffer();
    return std::find(offer.begin(), offer.end(), seasonal) != offer.end();
  };
  gm().currentSeasonalEvent = SeasonalEvent::None;
  EXPECT_FALSE(offered());
  gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
  EXPECT_TRUE(offered());
  // Bought from the seasonal tab.
  Location* place = level().FindLocationById(LocationID::GoodSeasonal);
  place->UnlockLocation();
  level().Travel(place);
  Seconds(3);
  // A dialog or page may come up on arrival; the tab presses below need the HUD in front.
  if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
  Chest* chest = gm().chestManager->GetSeasonalChest();
  // No chest held: the chest tab's open asks for more, and Yes leads to the seasonal bundle.
  chest->SetChestAmount(0);
  hud().PressChestTab();
  Frames(1);
  ASSERT_TRUE(Press(chest_paths::kChestOpen));
  // With no chest held, the open button leads to a question instead of a chest, and Yes must land
  // on the page of the seasonal bundle.
  ASSERT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Frames(1);
  ASSERT_EQ(ui().activeUI, ui().mtxUI);
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Title"), seasonal->title);
  ASSERT_TRUE(Press(std::string(kWin) + "Close"));
  Frames(1);
  hud().PressSeasonalTab();
  Frames(1);
  // Taken right before the purchase, so the checks below measure only what the bundle adds.
  const int32_t chests = chest->GetChestAmount();
  const int32_t gems = gm().GetGems();
  ASSERT_TRUE(Press(bundle_paths::kSeasonalBundleButton));
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Title"), seasonal->title);
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Rewards/Reward2/Amount"), "5 个节日宝箱");
  // Confirm is pressed without Buy, because the seasonal tab's button opens the checkout on this
  // bundle straight away.
  ASSERT_TRUE(Press(std::string(kWin) + "Checkout/Box/Confirm"));
  Frames(1);
  EXPECT_EQ(chest->GetChestAmount(), chests + 5);
  EXPECT_EQ(gm().GetGems(), gems + 500);
  EXPECT_TRUE(em().FindPlayerByEntity(EntityID::EvilDarkKnight)->IsAltSkinUnlocked(1)) << "the other army's look";
  EXPECT_TRUE(seasonal->AlreadyUnlocked());
  // This call reaches the package without the checkout, so the package has to respect ownership by
  // itself.
  gm().BuySeasonalPackage();
  EXPECT_EQ(chest->GetChestAmount(), chests + 5) << "owned: the package gives its chests once";
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Loads the shipped data first, then feeds small faulty catalogues to the loader and checks that
// each error names the place of its fault.
TEST(BundleContent, TheCatalogueLoadsAndFaultsNameTheirPlace) {
  const ItemContent items = LoadItemContent(std::filesystem::path(HS_DATA_DIR));
  const BundleContent shipped = LoadBundleContent(std::filesystem::path(HS_DATA_DIR) / "bundles.json", items);
  const EventContent events = LoadEventContent(std::filesystem::path(HS_DATA_DIR), items);
  for (const WeeklyEventRecord& e : events.weekly) {
    const BundleRecord* own = shipped.Find(e.bundle);
    ASSERT_TRUE(own) << "every weekly event has its own bundle";
    // An event must name a bundle with rewards of its own; the weekly entry only points to the
    // active event's bundle and would lead nowhere.
    EXPECT_FALSE(own->weeklyEvent);
  }
  // Returns the loader's error text, or "accepted" when nothing was thrown. Broken JSON in a case
  // also ends up here as an error text, so it cannot pass as accepted.
  auto fault = [&](const std::string& text) -> std::string {
    try {
      const nlohmann::json j = nlohmann::json::parse(text);
      LoadBundleContent(JsonNode(j, "data/bundles.json", ""), items);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "accepted";
  };
  // Wraps the given fields in a bundle that is otherwise complete, so that only those fields can
  // be at fault.
  auto one = [](const std::string& fields) {
    return R"({"bundles":[{"id":"a","title":"A","inAppId":"x","saveString":"A",)" + fields + "}]}";
  };
  // Places count from zero, so /bundles/0 is the first bundle. In the last case both bundles use
  // the saveString S, and the second one is blamed.
  const struct {
    std::string text;
    const char* where;  // what the error names ("accepted": no error)
  } cases[] = {
      {one(R"("rewards":[{"reward":"NewCharacter","hero":"GoodNinja"},{"reward":"Chest","amount":2}])"), "accepted"},
      {one(R"("rewards":[])"), "/bundles/0/rewards"},
      {one(R"("rewards":[{"reward":"NewCharacter","hero":"Nobody"}])"), "/bundles/0/rewards/0/hero"},
      {one(R"("rewards":[{"reward":"Item","item":"NoSuchItem"}])"), "/bundles/0/rewards/0/item"},
      {one(R"("weeklyEvent":true,"rewards":[{"reward":"Gem","amount":1}])"), "no rewards of its own"},
      {R"({"bundles":[{"id":"a","title":"A","inAppId":"x","saveString":"S","rewards":[{"reward":"Gem","amount":1}]},
                      {"id":"b","title":"B","inAppId":"y","saveString":"S","rewards":[{"reward":"Gem","amount":1}]}]})",
       "/bundles/1/saveString"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string got = fault(c.text);
    // "accepted" has to match exactly, while an error need only contain the place, which leaves
    // its wording free to change.
    if (std::string(c.where) == "accepted") EXPECT_EQ(got, "accepted");
    else EXPECT_NE(got.find(c.where), std::string::npos) << got;
  }
}

}  // namespace
}  // namespace hs::test
