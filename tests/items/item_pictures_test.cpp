// Offscreen pictures of the items and shop tabs and the claim dialog, written next to the
// test binary for a look (the docs keep copies), each for both armies ("_evil" the Evil one).
#include <cstdlib>

#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/screenshot.h"
#include "progression/item.h"
#include "progression/cheat.h"
#include "progression/weekly_event.h"
#include "ui/cheat_ui.h"
#include "ui/chest_ui.h"
#include "progression/chest.h"
#include "ui/event_ui.h"
#include "ui/item_ui.h"
#include "ui/mtx_ui.h"

namespace hs::test {
namespace {

// Brings tabs and dialogs into a telling state for each army and saves the frame as a picture. A
// test hands its steps to ForBothArmies, which sets the army flag, and both the steps and the file
// name read that flag. The steps start a game, fill the save and managers, travel or press, and
// wait until the panel stands still before the shot. The checks cover reaching the right panel and
// writing the file; the picture's content is not compared.
class ItemPictures : public PanelsFixture {
 protected:
  void Shot(const std::string& name) {
    // The suffix keeps the two armies' pictures apart: items_tab.png for Good and
    // items_tab_evil.png for Evil.
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + (evil_ ? "_evil" : "") + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  bool Evil() const { return evil_; }
  // Runs `draw` for the Good army, then for the Evil one.
  template <class Draw>
  void ForBothArmies(Draw draw) {
    // The flag must be set before draw runs, because draw and Shot both read it. A failed ASSERT
    // inside draw returns from that lambda alone, so the Evil round still runs after a failed Good
    // one.
    for (bool evil : {false, true}) {
      SCOPED_TRACE(evil);
      evil_ = evil;
      draw();
    }
  }
  bool evil_ = false;
  void Busy(bool evil) {
    // Gold is kept per army and needs the side, while gems are set once without one.
    gm().SetGold(98765432, evil);
    gm().SetGems(1250);
  }
};

TEST_F(ItemPictures, ItemsTab) {
  ForBothArmies([&] {
    const bool evil = Evil();
    StartAt(260, evil);
    level().movement = false;
    Busy(evil);
    const ItemManager& items = *gm().itemManager;
    // Consumables are shown through their quantity and trinkets through their unlock, so the list
    // gets both kinds of entry.
    for (Item* i : evil ? items.evilAllItems : items.goodAllItems) {
      if (i->IsConsumable()) i->SetItemQuantity(3, evil);
      if (i->itemID == ItemID::TapDamageCommon || i->itemID == ItemID::OfflineGoldCommon) i->Unlock(evil);
    }
    Seconds(0.5);
    ASSERT_TRUE(Press(item_paths::kItemButton));
    Seconds(0.5);
    // The fourth entry being visible proves the first page is full before the picture is taken.
    ASSERT_TRUE(Visible(item_paths::kItemEntry[3]));
    Shot("items_tab");
  });
}

TEST_F(ItemPictures, ShopTabAndClaimDialog) {
  ForBothArmies([&] {
    const bool evil = Evil();
    StartAt(5, evil);
    level().movement = false;
    Location* shop = level().FindLocationById(evil ? LocationID::EvilShop : LocationID::GoodShop);
    ASSERT_TRUE(shop);
    shop->UnlockLocation();
    level().Travel(shop);
    Seconds(3);
    // Arriving may leave another panel over the core screen; it is closed so that the tab itself
    // is in the picture.
    if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
    Busy(evil);
    Seconds(1);
    ASSERT_TRUE(Visible(item_paths::kShopItem));
    Shot("shop_tab");
    ASSERT_TRUE(Press(item_paths::kShopItem));
    Seconds(0.5);
    ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
    Shot("dialog_claim_item");
  });
}

TEST_F(ItemPictures, EventTabAndNews) {
  ForBothArmies([&] {
    const bool evil = Evil();
    StartAt(5, evil);
    level().movement = false;
    Location* place = level().FindLocationById(evil ? LocationID::EvilEvent : LocationID::GoodEvent);
    ASSERT_TRUE(place);
    place->UnlockLocation();
    // The event's type is fixed in the save before amounts are stored and before the journey, so
    // the picture shows the boss event and not whichever one the save held.
    save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(WeeklyEventType::BossKills));
    WeeklyEventManager& events = *gm().weeklyEventManager;
    events.SaveWeeklyEventAmount(9);
    events.SaveWeeklyEventReward(1);
    Busy(evil);
    level().Travel(place);
    Seconds(3);
    // The news panel opens over the event tab on arrival, so it is pictured first and has to be
    // closed before the tab's buttons can be pressed.
    ASSERT_EQ(ui().activeUI, ui().newsUI);
    Shot("news_panel");
    ASSERT_TRUE(Press(event_paths::kNewsClose));
    Seconds(1);
    ASSERT_TRUE(Visible(event_paths::kEventClaim));
    Shot("event_tab");
    ASSERT_TRUE(Press(bundle_paths::kEventTabBundleButton));
    Seconds(1);
    ASSERT_TRUE(Visible(bundle_paths::kEventInAppCard));
    Shot("event_bundle_tab");
  });
}

TEST_F(ItemPictures, CheatTab) {
  ForBothArmies([&] {
    const bool evil = Evil();
    StartAt(5, evil);
    level().movement = false;
    Location* hermit = level().FindLocationById(evil ? LocationID::EvilHermit : LocationID::GoodHermit);
    ASSERT_TRUE(hermit);
    hermit->UnlockLocation();
    // One unlocked cheat, switched on further down, lets the picture show a card that differs from
    // the locked ones.
    save().SaveData("CheatBigHeadUnlocked", 1);
    level().Travel(hermit);
    Seconds(3);
    if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
    Busy(evil);
    gm().cheatManager->GetCheatByID(CheatID::CheatBigHead)->Toggle();
    Seconds(1);
    ASSERT_TRUE(Visible(cheat_paths::kCheat[0]));
    Shot("cheat_tab");
  });
}

TEST_F(ItemPictures, ChestTabAndSeasonalRewards) {
  ForBothArmies([&] {
    const bool evil = Evil();
    StartAt(5, evil);
    level().movement = false;
    gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
    Location* place = level().FindLocationById(evil ? LocationID::EvilSeasonal : LocationID::GoodSeasonal);
    ASSERT_TRUE(place);
    place->UnlockLocation();
    // Two chests are held so that one remains after the opening below.
    gm().chestManager->seasonalChest->SetChestAmount(2);
    gm().SetSeasonalCurrency(12);
    level().Travel(place);
    Seconds(3);
    if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
    Busy(evil);
    Seconds(1);
    ASSERT_TRUE(Visible(chest_paths::kChestOpen));
    Shot("chest_tab");
    ASSERT_TRUE(Press(chest_paths::kChestOpen));
    // The shot falls in the middle of the opening scene; the two seconds after it carry the game
    // past the scene's end.
    Seconds(1.5);
    Shot("chest_opening");
    Seconds(2);
    // The drawn reward's dialog may be covering the tab, and the rewards button needs the core
    // screen back.
    if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
    Seconds(0.5);
    ASSERT_TRUE(Press(chest_paths::kChestRewards));
    Seconds(0.5);
    Shot("seasonal_tab");
    // The seasonal bundle, from the seasonal tab: the bundle screen on it, checkout closed.
    ASSERT_TRUE(Press(bundle_paths::kSeasonalBundleButton));
    Seconds(0.5);
    // The checkout box lies over the bundle screen and is closed so that the bundle is what gets
    // pictured.
    ASSERT_TRUE(Press(std::string(bundle_paths::kMTXWindow) + "/Checkout/Box/Close"));
    Seconds(1);
    Shot("seasonal_bundle");
  });
}

}  // namespace
}  // namespace hs::test
