// The items tab, the shop tab and the prestige tab's victory item, pressed through their
// widget paths and read as a player reads them, in both armies.
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "ui/item_ui.h"

namespace hs::test {
namespace {

using namespace item_paths;

// Checks the item screens by writing stock, gold, gems or wins into the game, pressing widgets by
// path and comparing the texts and sprites that follow. A press on an item or offer opens a
// dialog, and the purchase or use happens on its Yes, so nearly every flow is press, check the
// dialog, answer, wait a frame, read again. The prices differ in kind: gold and gems are spent,
// while victories are merely reached. Path and child name are joined here, which lets one entry
// constant serve all of its parts.
std::string Under(const char* path, const std::string& child) { return std::string(path) + "/" + child; }
constexpr const char* kYes = "Canvas/ConfirmUI/Window/Yes";
constexpr const char* kNo = "Canvas/ConfirmUI/Window/No";

class ItemTabs : public PanelsFixture {
 protected:
  ItemManager& items() { return *gm().itemManager; }
  void StandStill(double distance, bool evil) {
    StartAt(distance, evil);
    level().movement = false;
  }
  // Looks an item up in the army's full list whether or not it is owned, and returns null for an
  // id the list lacks. The tests use it to hand the item out.
  Item* Owned(bool evil, ItemID id) {
    for (Item* i : evil ? items().evilAllItems : items().goodAllItems)
      if (i->itemID == id) return i;
    return nullptr;
  }
  std::string DialogTitle() { return TextAt("Canvas/ConfirmUI/Window/Core/Name"); }
};

TEST_F(ItemTabs, TheItemsTabListsOwnedItemsAndDrinksAPotionFromItsDialog) {
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    // The distance of 250 lies past the 200 m at which the items button appears.
    StandStill(250, evil);
    Seconds(0.5);
    ASSERT_TRUE(Visible(kItemButton)) << "the items button appears on the road from 200 m";
    ASSERT_TRUE(Press(kItemButton));
    Frames(1);
    ASSERT_EQ(hud().activeTab, hud().itemUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "物品");
    EXPECT_TRUE(Visible(kItemsEmpty));
    EXPECT_FALSE(Visible(kItemEntry[0]));

    Item* potion = Owned(evil, ItemID::GoldPotion);
    Item* trinket = Owned(evil, ItemID::TapDamageCommon);
    // Potions count as owned through their quantity and trinkets through their unlock, so one of
    // each covers both ways into the list.
    potion->SetItemQuantity(3, evil);
    trinket->Unlock(evil);
    Frames(1);
    EXPECT_FALSE(Visible(kItemsEmpty));
    // The potion is expected in the first entry and the trinket in the second, which the later
    // presses by index rely on.
    EXPECT_EQ(TextAt(Under(kItemEntry[0], "Name")), potion->itemName);
    EXPECT_EQ(TextAt(Under(kItemEntry[0], "Use/Quantity")), "<size=30>x</size>3");
    EXPECT_EQ(TextAt(Under(kItemEntry[0], "Rarity")), "<color=#10CDFFFF>Common</color>");
    EXPECT_EQ(TextAt(Under(kItemEntry[0], "SidePill/Side")), evil ? "坏" : "好");
    EXPECT_EQ(TextAt(Under(kItemEntry[1], "Name")), trinket->itemName);
    EXPECT_FALSE(Visible(Under(kItemEntry[1], "Use"))) << "a passive item has no use button";
    EXPECT_FALSE(Visible(kItemEntry[2]));

    ASSERT_TRUE(Press(kItemEntry[0]));
    ASSERT_TRUE(DialogShows(NotificationType::ItemInformation));
    EXPECT_EQ(DialogTitle(), potion->itemName);
    EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "消耗?");
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    EXPECT_TRUE(ui().IsCoreUIActive());
    // One drink moves a unit from stock to power: the quantity goes from 3 to 2 and the power from
    // 0 to 1.
    EXPECT_EQ(potion->GetItemPower(evil), 1);
    EXPECT_EQ(TextAt(Under(kItemEntry[0], "Use/Quantity")), "<size=30>x</size>2");
    EXPECT_EQ(potion->GetItemQuantity(!evil), 0) << "the other army's stock is untouched";
  }
}

TEST_F(ItemTabs, FiveOwnedItemsMakeTwoPages) {
  StandStill(250, false);
  Seconds(0.5);
  ASSERT_TRUE(Press(kItemButton));
  // A page holds four entries, so five items leave one over: the header reads 2/2 and Torch stands
  // alone on the second page.
  const ItemID five[] = {ItemID::TapDamageCommon, ItemID::OfflineGoldCommon, ItemID::BossGoldRare, ItemID::Clover,
                         ItemID::Torch};
  for (ItemID id : five) Owned(false, id)->Unlock(false);
  Frames(1);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "2/2");
  EXPECT_EQ(TextAt(Under(kItemEntry[0], "Name")), Owned(false, ItemID::Torch)->itemName);
  EXPECT_FALSE(Visible(kItemEntry[1]));
  // A trinket shown is owned: pressing it opens its dialog, with no way to drink it.
  ASSERT_TRUE(Press(kItemEntry[0]));
  ASSERT_TRUE(DialogShows(NotificationType::ItemInformation));
  EXPECT_FALSE(Pressable(kYes));
}

TEST_F(ItemTabs, TheShopSellsEachArmysItemAndPotionOfTheDayOnce) {
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    StandStill(5, evil);
    // The gold is far more than any early price, so the gold purchase cannot fail for want of
    // money. The 40 gems are chosen for the potion's price of 15, leaving 25.
    gm().SetGold(1e40, evil);
    gm().SetGems(40);
    TravelTo(evil ? LocationID::EvilShop : LocationID::GoodShop);
    ASSERT_EQ(hud().activeTab, hud().shopUI) << "the shop opens on its tab";
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "商店");
    // A search backwards from position 0 can match there alone, so this tests the prefix and
    // leaves the running countdown after it open.
    EXPECT_EQ(TextAt(Under(kShopTime, "Text")).rfind("刷新: ", 0), 0u);

    // GetRewardOfTheDay takes no army; it follows the side the game was started on, which is why
    // both offers are fetched inside the loop.
    const Reward* item = items().GetRewardOfTheDay(false);
    const Reward* potion = items().GetRewardOfTheDay(true);
    ASSERT_TRUE(item && potion);
    EXPECT_EQ(TextAt(Under(kShopItem, "Name")), item->rewardItem->itemName);
    EXPECT_EQ(TextAt(Under(kShopItem, "Cost/Amount")),
              GameClass::ConvertNumberToNiceNumber(items().GetItemOfTheDayGoldCost(evil)));
    EXPECT_EQ(TextAt(Under(kShopPotion, "Cost/Amount")), "15");
    EXPECT_EQ(SpriteAt(Under(kShopPotion, "Cost/Icon")), "ui/icon/gems");

    ASSERT_TRUE(Press(kShopItem));
    ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
    EXPECT_EQ(DialogTitle(), item->rewardItem->itemName);
    EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "Buy?");
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    // The trinket becomes unlocked while the potion bought below adds to a quantity, so the two
    // purchases are checked in different ways.
    EXPECT_TRUE(item->rewardItem->IsUnlocked(evil));
    EXPECT_EQ(TextAt(Under(kShopItem, "Bought/Text")), "已购买");
    EXPECT_FALSE(Visible(Under(kShopItem, "Cost")));
    EXPECT_FALSE(Pressable(kShopItem));

    ASSERT_TRUE(Press(kShopPotion));
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    EXPECT_EQ(gm().GetGems(), 25);
    EXPECT_EQ(potion->rewardItem->GetItemQuantity(evil), 1);
    EXPECT_TRUE(Visible(Under(kShopPotion, "Bought")));
    EXPECT_FALSE(Pressable(kShopPotion));
  }
}

TEST_F(ItemTabs, TheShopRefreshForGemsStaysOnTheShortageAndRestocksWhenPaid) {
  StandStill(5, false);
  TravelTo(LocationID::GoodShop);
  // The item of the day is one the army already owns: it is marked so.
  Reward* item = items().GetRewardOfTheDay(false);
  ASSERT_TRUE(item);
  // Owning the item by another route than the shop gives the card a different word from the one
  // shown after a purchase.
  item->rewardItem->Unlock(false);
  Frames(1);
  EXPECT_EQ(TextAt(Under(kShopItem, "Bought/Text")), "已拥有");

  // A refresh costs 25 gems, so 24 is the closest sum that fails. The answer Yes then leads from
  // one dialog straight into the next.
  gm().SetGems(24);
  ASSERT_TRUE(Press(kShopRefresh));
  ASSERT_TRUE(DialogShows(NotificationType::RefreshItemShop));
  ASSERT_TRUE(Press(kYes));
  EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency)) << "the shortage dialog stays on screen";
  ASSERT_TRUE(Press(kNo));

  gm().SetGems(25);
  // The potion is marked as bought without a payment, which leaves the 25 gems for the refresh.
  // The card must be blocked first, or its being pressable afterwards would prove nothing.
  items().ButItemOfTheDay(true);
  Frames(1);
  EXPECT_FALSE(Pressable(kShopPotion));
  ASSERT_TRUE(Press(kShopRefresh));
  ASSERT_TRUE(Press(kYes));
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_TRUE(Pressable(kShopPotion)) << "a new potion of the day is for sale";
}

TEST_F(ItemTabs, ThePrestigeTabOffersTheNextVictoryItemForItsWins) {
  StandStill(5, false);
  // One victory meets the first item's price of one win exactly, which gives the text 1/1.
  save().SaveData("GoodVictories", 1);
  TravelTo(LocationID::GoodHome);
  const char* tab = "Canvas/CoreUI/Main/Tabs/Prestige";
  Item* first = items().goodPrestigeItems.at(0);
  Item* second = items().goodPrestigeItems.at(1);
  EXPECT_EQ(TextAt(Under(tab, "Item/Name")), first->itemName);
  EXPECT_EQ(SpriteAt(Under(tab, "Item/Medal/Icon")), first->itemIcon);
  EXPECT_EQ(TextAt(Under(tab, "Item/Active")), "Activate");
  EXPECT_EQ(TextAt(Under(tab, "Item/Claim/Victories")), "1/1");
  ASSERT_TRUE(Pressable(Under(tab, "Item/Claim")));
  ASSERT_TRUE(Press(Under(tab, "Item/Claim")));
  ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "Win");
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Cost/Anchor/Amount"), "1 <size=20>战斗</size>");
  ASSERT_TRUE(Press(kYes));
  Frames(1);
  EXPECT_TRUE(first->IsUnlocked(false));
  EXPECT_EQ(gm().GetVictoryCount(false), 1) << "victories are a threshold, not a price";
  // Claiming moves the tab on to the next item in the list. With the single win still counted,
  // that item's claim stays blocked, so its threshold lies above one.
  EXPECT_EQ(TextAt(Under(tab, "Item/Name")), second->itemName);
  EXPECT_FALSE(Pressable(Under(tab, "Item/Claim")));
}

}  // namespace
}  // namespace hs::test
