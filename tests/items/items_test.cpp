// Items, the items of the day, rewards and chests: ownership per army, potions and their
// power, the bonus tables, the weighted draws, prices and their payment.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "data/event_content.h"
#include "data/item_content.h"
#include "data/seasonal_content.h"
#include "data/json_reader.h"
#include "journey/bonus_manager.h"
#include "progression/chest.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "support/game_fixture.h"

namespace hs::test {
namespace {

// Tests the item, reward and chest rules directly on their objects, without pressing the screen.
// Each fixture test starts a game and then either takes items from the loaded content or attaches
// fresh components to scene objects, setting their fields by hand. Ownership, stock, prices and
// bought marks live in the save under keys built from ids, so two objects with the same id share
// their state. The army acting is the save's VillainMode wherever a call takes no side, and tests
// set it before such calls. The content tests at two places need no game and feed JSON text to the
// loaders.
class ItemsTest : public GameFixture {
 protected:
  void SetUp() override {
    SetLogLevel(spdlog::level::err);
    StartGame();
    Frames(2);
  }
  ItemManager& items() { return *gm().itemManager; }
  BonusManager& bonuses() { return *gm().bonusManager; }
  Scene& scene() { return game->engine().scene(); }
  // A stand-alone item of the test's own making.
  Item* MakeItem(ItemID id, ItemType type, ItemRarity rarity = ItemRarity::Common, BonusID bonus = BonusID::BonusGold,
                 double value = 10) {
    auto* i = scene().CreateObject("TestItem")->AddComponent<Item>();
    i->itemID = id, i->itemType = type, i->itemRarity = rarity, i->bonusID = bonus, i->effectValue = value;
    // The class follows from the type, as the content rules demand: a consumable is a potion and
    // anything else made here is a trinket.
    i->itemClass = type == ItemType::Consumable ? ItemClass::Potion : ItemClass::Trinket;
    return i;
  }
  // What the reward gives, its amount or its item and side, is left for the test to fill in.
  Reward* MakeReward(RewardType type, CostsType cost, int32_t amount) {
    auto* r = scene().CreateObject("TestReward")->AddComponent<Reward>();
    r->rewardType = type, r->costType = cost, r->costAmount = amount;
    return r;
  }
  // Returns the loaded content's own item, so changes to it reach the bonus tables; an id missing
  // from the army's list gives null.
  Item* Find(bool evil, ItemID id) {
    for (Item* i : evil ? items().evilAllItems : items().goodAllItems)
      if (i->itemID == id) return i;
    return nullptr;
  }
};

TEST_F(ItemsTest, DrawWalksThePoolByRarityWeights) {
  Item* common = MakeItem(ItemID::TapDamageCommon, ItemType::Passive, ItemRarity::Common);
  Item* rare = MakeItem(ItemID::BossGoldRare, ItemType::Passive, ItemRarity::Rare);
  Item* epic = MakeItem(ItemID::MidasTouchEpic, ItemType::Passive, ItemRarity::Epic);
  const std::vector<Item*> pool{common, rare, epic};
  // The weights are 5 for common, 3 for rare and 1 for epic. Rolls 0 to 4 give the common item, 5
  // to 7 the rare one and 8 the epic one.
  for (int32_t r = 0; r < 9; ++r) {
    Item* expected = r < 5 ? common : r < 8 ? rare : epic;
    EXPECT_EQ(ItemManager::PickByWeight(pool, r), expected) << r;
  }
  // The weights add up to 9, so 9 is the first roll beyond the pool. A caller must draw below the
  // sum and be ready for null.
  EXPECT_EQ(ItemManager::PickByWeight(pool, 9), nullptr);
  EXPECT_EQ(items().FindARandomItem({}), nullptr);
  // Over many draws every item comes up, and only pool members do.
  std::map<Item*, int> seen;
  // With weights of 5, 3 and 1, about 500, 300 and 100 of the 900 draws are expected, far enough
  // apart for the order to hold. A null or foreign result would become a fourth key and break the
  // size check.
  for (int n = 0; n < 900; ++n) ++seen[items().FindARandomItem(pool)];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(seen[common], seen[rare]);
  EXPECT_GT(seen[rare], seen[epic]);
}

TEST_F(ItemsTest, PotionPowerFeedsItsBonusUntilThePrestigeResetAndTheStockStays) {
  Item* potion = Find(false, ItemID::GoldPotion);
  ASSERT_NE(potion, nullptr);
  potion->effectValue = 10;  // a potion worth 10 a use
  // UseItem takes no army, so the mode in the save decides whose stock and power change.
  save().SaveData("VillainMode", 0);
  potion->SetItemQuantity(5, false);
  // Other sources may feed the same bonus, so the gain is measured as a difference: three uses
  // worth 10 each add 30.
  const double before = bonuses().GetBonus(BonusID::BonusGold);
  for (int k = 0; k < 3; ++k) potion->UseItem();
  EXPECT_EQ(potion->GetItemPower(false), 3);
  EXPECT_EQ(potion->GetItemQuantity(false), 2);
  EXPECT_DOUBLE_EQ(bonuses().GetBonus(BonusID::BonusGold) - before, 30);
  EXPECT_EQ(potion->GetItemPower(true), 0);  // the other army drank nothing

  gm().Reset();  // the prestige reset after a battle
  EXPECT_EQ(potion->GetItemPower(false), 0);
  EXPECT_EQ(potion->GetItemQuantity(false), 2);
  // The bonuses are worked out anew after the reset, and a power of 0 must then contribute
  // nothing.
  bonuses().CalculateBonuses();
  EXPECT_DOUBLE_EQ(potion->GetBonusAmount(false, false), 0);
  // The mode is set again after the reset so that the next drink counts for the Good army.
  save().SaveData("VillainMode", 0);
  potion->UseItem();
  EXPECT_EQ(potion->GetItemPower(false), 1);
  EXPECT_EQ(potion->GetItemQuantity(false), 1);

  // Nothing in stock, or not a potion: using does nothing.
  potion->SetItemQuantity(0, false);
  potion->UseItem();
  EXPECT_EQ(potion->GetItemPower(false), 1);
  Item* trinket = Find(false, ItemID::TapDamageCommon);
  // The trinket is unlocked first, so the refusal to use it comes from its type and not from a
  // lack of ownership.
  trinket->Unlock(false);
  trinket->UseItem();
  EXPECT_EQ(trinket->GetItemPower(false), 0);
  EXPECT_TRUE(trinket->IsOwned(false));
}

TEST_F(ItemsTest, BuyingAnOwnedTrinketDoesNothingWhilePotionsStack) {
  save().SaveData("VillainMode", 0);
  Item* trinket = Find(false, ItemID::TapDamageCommon);
  // The second argument names the army. The first decides whether the purchase also sets the day's
  // bought mark, so this one unlocks the trinket and leaves the mark unset.
  trinket->Purchase(false, false);
  ASSERT_TRUE(trinket->IsUnlocked(false));
  EXPECT_FALSE(trinket->IsUnlocked(true));
  trinket->Purchase(true, false);
  EXPECT_FALSE(items().ItemOfTheDayBought(false));  // no bought mark for a second purchase

  Item* potion = Find(false, ItemID::GoldPotion);
  // Both purchases ask for the mark: the quantity rises to 2, and the mark lands on the potion's
  // slot while the item's slot stays open.
  potion->Purchase(true, false);
  potion->Purchase(true, false);
  EXPECT_EQ(potion->GetItemQuantity(false), 2);
  EXPECT_FALSE(potion->IsUnlocked(false));  // a potion is never marked unlocked
  EXPECT_TRUE(items().ItemOfTheDayBought(true));
  EXPECT_FALSE(items().ItemOfTheDayBought(false));
}

TEST_F(ItemsTest, AnItemFeedsItsOwnArmyAndTheOtherOnlyWhenItAffectsBoth) {
  // The first argument of GetBonusAmount is the army receiving the bonus and the second the army
  // owning the item. The item is worth 40 to its owner, and 40 or 0 to the other army.
  for (bool both : {false, true}) {
    SCOPED_TRACE(both);
    Item* item = MakeItem(ItemID::Clover, ItemType::Passive, ItemRarity::Common, BonusID::BonusGold, 40);
    item->affectsBoth = both;
    item->Unlock(false);
    EXPECT_DOUBLE_EQ(item->GetBonusAmount(false, false), 40);
    EXPECT_DOUBLE_EQ(item->GetBonusAmount(true, false), both ? 40 : 0);
    // The Evil army owning nothing of it changes nothing for the Good copy.
    EXPECT_DOUBLE_EQ(item->GetBonusAmount(true, true), 0);
    // The next round makes a new item with the same id, which reads the same save key. Without
    // clearing it, that item would start out unlocked.
    save().SaveData("CloverUnlockedGood", 0);
  }
  // Through the bonus tables: a content item with affectsBoth owned by the Evil army.
  Item* fang = Find(true, ItemID::PoisonRare);
  ASSERT_TRUE(fang && fang->affectsBoth);
  // The tables are indexed by the bonus id's number. Both values are taken before the purchase,
  // because other sources may already fill the same slot.
  const double good = bonuses().goodBonuses[static_cast<size_t>(fang->bonusID)];
  const double evil = bonuses().evilBonuses[static_cast<size_t>(fang->bonusID)];
  // Purchase must bring the tables up to date by itself, as no recalculation is called before they
  // are read.
  fang->Purchase(false, true);
  EXPECT_DOUBLE_EQ(bonuses().goodBonuses[static_cast<size_t>(fang->bonusID)] - good, fang->effectValue);
  EXPECT_DOUBLE_EQ(bonuses().evilBonuses[static_cast<size_t>(fang->bonusID)] - evil, fang->effectValue);
}

TEST_F(ItemsTest, ARefreshLetsBothArmiesBuyTheirNewItemsOfTheDayAtFixedPrices) {
  save().SaveData("VillainMode", 1);
  items().RefreshItemOfTheDay();
  for (const char* slot : {"GoodItem", "GoodPotion", "EvilItem", "EvilPotion"})
    EXPECT_NE(items().GetItemOfTheDay(slot), ItemID::None) << slot;
  // The mode decides who pays, so both armies are given plenty of gold before the loop switches
  // between them.
  gm().SetGold(1e30, true);
  gm().SetGold(1e30, false);
  for (bool evil : {true, false}) {
    SCOPED_TRACE(evil);
    // GetRewardOfTheDay, CanAfford and GiveReward take no side, so the mode must match the army
    // under test before any of them is called.
    save().SaveData("VillainMode", evil ? 1 : 0);
    EXPECT_DOUBLE_EQ(items().GetItemOfTheDayGoldCost(evil), gm().CalculateItemOfTheDayPrice(evil));
    for (bool potion : {false, true}) {
      Reward* r = items().GetRewardOfTheDay(potion);
      ASSERT_NE(r, nullptr);
      // The mark is checked before each purchase, which shows that the four slots are independent:
      // neither the other army's purchases nor the item bought a moment earlier marks this one.
      EXPECT_FALSE(items().ItemOfTheDayBought(potion));
      EXPECT_TRUE(r->CanAfford());
      EXPECT_TRUE(r->GiveReward());
      EXPECT_TRUE(items().ItemOfTheDayBought(potion));
      EXPECT_TRUE(r->rewardItem->IsOwned(evil));
    }
  }
  // The price was fixed at the refresh: walking on does not move it.
  const double price = items().GetItemOfTheDayGoldCost(false);
  // The distance is changed after the refresh because a price worked out on demand could follow
  // it, while the stored one must not.
  gm().SetGoodDistance(900);
  EXPECT_DOUBLE_EQ(items().GetItemOfTheDayGoldCost(false), price);
}

TEST_F(ItemsTest, RefreshForGemsNeedsTwentyFiveGems) {
  items().RefreshItemOfTheDay();
  std::vector<NotificationRequest> asked;
  // The callback holds a reference to the local list, so the subscription has to end before the
  // test returns.
  auto token = gm().notices.notification.Subscribe([&](const NotificationRequest& r) { asked.push_back(r); });
  gm().SetGems(24);
  items().ConfirmRefreshItemOfTheDay();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, NotificationType::NotEnoughCurrency);
  EXPECT_EQ(asked[0].cost, CostsType::Gems);
  EXPECT_EQ(gm().GetGems(), 24);
  // The mark is set by hand so that reading 0 after the paid refresh shows it was cleared. The
  // exact 25 gems must also come down to 0.
  save().SaveData("ItemOfTheDayBoughtGoodItem", 1);
  gm().SetGems(25);
  items().ConfirmRefreshItemOfTheDay();
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_EQ(save().GetSaveData("ItemOfTheDayBoughtGoodItem"), 0);
  gm().notices.notification.Unsubscribe(token);
}

TEST_F(ItemsTest, StartUpDrawsTheItemsOfTheDayOncePerDayAndForASaveThatHasNone) {
  // The first start drew them with the daily refresh.
  const ItemID first = items().GetItemOfTheDay("GoodItem");
  EXPECT_NE(first, ItemID::None);
  // The same day, a start keeps them.
  save().SaveData("ItemOfTheDayGoodItem", static_cast<int32_t>(ItemID::Clover));
  // The restart reads the store, so the edited item has to be flushed before StartGame or the new
  // game would not see it.
  game->store().Flush();
  StartGame(7);
  Frames(2);
  EXPECT_EQ(items().GetItemOfTheDay("GoodItem"), ItemID::Clover);
  // A save refreshed today but from before the shop: the items are drawn at start.
  for (const char* slot : {"GoodItem", "GoodPotion", "EvilItem", "EvilPotion"}) items().SaveSpecificItemOfTheDay(slot, ItemID::None);
  game->store().Flush();
  StartGame(7);
  Frames(2);
  EXPECT_FALSE(items().ItemsOfTheDayMissing());
}

TEST_F(ItemsTest, RewardPricesAndPayment) {
  save().SaveData("VillainMode", 0);
  items().RefreshItemOfTheDay();
  // A gold price is always the item-of-the-day price, whatever the reward says.
  Reward* gold = MakeReward(RewardType::Gem, CostsType::Gold, 3);
  gold->rewardAmount = 5;
  const double price = items().GetItemOfTheDayGoldCost(false);
  EXPECT_DOUBLE_EQ(gold->GetCost(), price);
  // One gold short must be refused and the exact price accepted, which fixes the comparison as at
  // least, not more than.
  gm().SetGold(price - 1, false);
  EXPECT_FALSE(gold->GiveReward());
  gm().SetGold(price, false);
  const int32_t gems = gm().GetGems();
  EXPECT_TRUE(gold->GiveReward());
  // The exact price leaves 0 gold, and the gem balance rises by the reward's amount of 5, not by
  // its cost field of 3.
  EXPECT_DOUBLE_EQ(gm().GetGold(), 0);
  EXPECT_EQ(gm().GetGems(), gems + 5);

  // A victory item priced 3 wins is claimable with 3 wins, and no win is taken.
  Reward* wins = MakeReward(RewardType::Item, CostsType::Wins, 3);
  wins->rewardItem = Find(false, ItemID::WinsOrcs);
  wins->rewardItemSide = ItemSide::Good;
  // Two wins fall short of the three asked and three are enough; the count is still 3 after the
  // reward is given.
  save().SaveData("GoodVictories", 2);
  EXPECT_FALSE(wins->CanAfford());
  save().SaveData("GoodVictories", 3);
  EXPECT_TRUE(wins->CanAfford());
  EXPECT_TRUE(wins->GiveReward());
  EXPECT_EQ(gm().GetVictoryCount(false), 3);
  EXPECT_TRUE(wins->IsUnlocked());
  // The wins would still cover the price, so the refusal comes from the item being owned already.
  EXPECT_FALSE(wins->GiveReward());  // owned: not given again

  // Gems and boss points are taken truncated.
  Reward* heart = MakeReward(RewardType::Heart, CostsType::Gems, 7);
  heart->rewardAmount = 4;
  // Ten gems less the price of 7 leave 3, too few for a second heart reward. Nothing is owned
  // here, so money is what stops it.
  gm().SetGems(10);
  const int32_t hearts = gm().GetEarnedGoodBossPoints();
  EXPECT_TRUE(heart->GiveReward());
  EXPECT_EQ(gm().GetGems(), 3);
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), hearts + 4);
  EXPECT_FALSE(heart->CanAfford());
}

TEST_F(ItemsTest, RewardTextsByKind) {
  // An empty title marks a case whose expected text is computed below, because the number is long
  // enough to be shortened by the game's formatter.
  struct Case { RewardType type; int32_t amount; const char* title; const char* desc; const char* icon; };
  for (const Case c : {Case{RewardType::Gem, 50, "50 Gems", "Spend Gems on all sorts of useful benefits!", "ui/icon/gems"},
                       Case{RewardType::Skull, 3, "3 Skulls", "Spend Skulls in the Evil Castle.", "ui/icon/skulls"},
                       Case{RewardType::Heart, 12000, "", "Spend Hearts in the Good Castle.", "ui/icon/hearts"},
                       Case{RewardType::EventTokens, 2, "2 Tokens", "Tokens unlock event rewards.", "ui/icon/event_token"}}) {
    Reward* r = MakeReward(c.type, CostsType::None, 0);
    r->rewardAmount = c.amount;
    if (*c.title) EXPECT_EQ(r->GetTitle(), c.title);
    else EXPECT_EQ(r->GetTitle(), GameClass::ConvertNumberToNiceNumber(c.amount) + " Hearts");
    EXPECT_EQ(r->GetDesc(), c.desc);
    EXPECT_EQ(r->GetRewardIcon(), c.icon);
  }
  Reward* item = MakeReward(RewardType::Item, CostsType::Wins, 1);
  item->rewardItem = Find(false, ItemID::WinsFireball);
  // An amount of 1 is set on purpose: the title of an item must not carry the number that gem or
  // token titles do.
  item->rewardAmount = 1;
  EXPECT_EQ(item->GetTitle(), item->rewardItem->itemName);  // the name alone
  struct Confirm { CostsType cost; const char* text; };
  for (const Confirm c : {Confirm{CostsType::None, "Buy?"}, Confirm{CostsType::Gold, "Buy?"}, Confirm{CostsType::Gems, "Buy?"},
                          Confirm{CostsType::Wins, "Win"}, Confirm{CostsType::Steps, "Reach"},
                          Confirm{CostsType::EventTokens, "Claim?"}, Confirm{CostsType::ChestCount, "Claim?"}})
    EXPECT_EQ(CostConfirmText(c.cost), c.text);
}

TEST_F(ItemsTest, TheGoldCartWonByTheGoodArmyDoublesTheGoldOfBoth) {
  // Doubling hangs on the item this setting names, so the test stops here if it is another one.
  ASSERT_EQ(gm().goldenDevilItem, "GoldCart");
  Item* cart = Find(false, ItemID::GoldCart);
  ASSERT_TRUE(cart);
  Reward* offer = items().FindRewardById(ItemID::GoldCart);
  ASSERT_TRUE(offer && offer->costType == CostsType::Wins);
  save().SaveData("VillainMode", 0);
  // Both figures are taken before the cart is won, since the later checks compare against twice
  // these values.
  const double gold = gm().CalculateBaseGoldPerEnemy();
  const double price = gm().CalculateItemOfTheDayPrice(true);
  // The wins are set to exactly what the offer asks, which is enough because a threshold counts as
  // met when equal.
  save().SaveData("GoodVictories", offer->costAmount);
  ASSERT_TRUE(offer->GiveReward());
  EXPECT_TRUE(gm().IsGoldDoubled());
  EXPECT_DOUBLE_EQ(gm().CalculateBaseGoldPerEnemy(), 2 * gold);
  // The Good army won the cart, yet the price checked is the Evil army's: prices grow with the
  // doubled gold on both sides.
  EXPECT_DOUBLE_EQ(gm().CalculateItemOfTheDayPrice(true), 2 * price);
}

TEST(EventContent, FaultsNameTheirPlace) {
  const ItemContent items = LoadItemContent(std::filesystem::path(HS_DATA_DIR));
  // The shipped files must load first. The item content is passed along because rewards in the
  // other two files refer to items by id.
  EXPECT_NO_THROW(LoadEventContent(std::filesystem::path(HS_DATA_DIR), items));
  EXPECT_NO_THROW(LoadSeasonalContent(std::filesystem::path(HS_DATA_DIR), items));
  // Turns a load into text: the exception's message, or the word accepted when nothing was thrown.
  // A missing error then shows up as a failed search in that word.
  auto fault = [](auto load, const std::string& text) -> std::string {
    try {
      load(nlohmann::json::parse(text));
    } catch (const std::exception& e) {
      return e.what();
    }
    return "accepted";
  };
  auto events = [&](const nlohmann::json& j) { LoadEventContent(JsonNode(j, "data/events.json", ""), items); };
  auto seasonal = [&](const nlohmann::json& j) { LoadSeasonalContent(JsonNode(j, "data/seasonal.json", ""), items); };
  const std::string tier = R"({"tokens": 5, "reward": "Gem", "amount": 10})";
  // The text stops inside the open tier list, so each case appends its tiers and closes the
  // brackets itself.
  const std::string head = R"({"weekly":[{"type":"Distance","title":"","desc":"","amountForAction":"","currencyIcon":"","subAmountToCheck":1,"tiers":[)";
  // The same tier twice repeats the token price 5, and the fault must point at the second one,
  // index 1.
  const std::string twice = head + tier + "," + tier + "]}]}";
  const std::string skin = head + R"({"tokens":1,"reward":"Skin","hero":"GoodNinja","skin":1}]}]})";
  EXPECT_NE(fault(events, twice).find("/weekly/0/tiers/1/tokens"), std::string::npos);
  EXPECT_NE(fault(events, skin).find("/weekly/0/tiers/0/reward"), std::string::npos);
  // This part too is left open after the chest, so the cases differ in their rewards list alone.
  const std::string chest = R"({"chest":{"name":"c","desc":"","icon":"","cost":"SeasonalCurrency","price":5,"contents":[{"reward":"Gem","amount":1,"weight":1}],"counter":{"chests":3,"reward":{"reward":"Gem","amount":1}}})";
  const std::string none = chest + R"(,"rewards":[]})";
  const std::string gems = chest + R"(,"rewards":[{"reward":"Gem","amount":5,"cost":"Steps","price":100}]})";
  const std::string potion = chest + R"(,"rewards":[{"reward":"Item","item":"GoldPotion","cost":"Steps","price":100}]})";
  // An empty rewards list is valid, which shows that the chest part is sound and the next two
  // faults come from the rewards.
  EXPECT_EQ(fault(seasonal, none), "accepted");
  // Distance is never paid: a reward for it must be owned once, or it could be claimed forever.
  EXPECT_NE(fault(seasonal, gems).find("/rewards/0/reward"), std::string::npos);
  EXPECT_NE(fault(seasonal, potion).find("owned once"), std::string::npos);
}

// --- Chests ---------------------------------------------------------------------------------

class ChestTest : public ItemsTest {
 protected:
  // The chest is built in code but takes the seasonal chest's id, so its count, counter and price
  // step share that chest's save keys. It comes back empty and at its first price step, with costs
  // and rewards for the test to set.
  Chest* MakeChest() {
    auto* c = scene().CreateObject("TestChest")->AddComponent<Chest>();
    c->chestID = ChestID::SeasonalChest;
    c->chestName = "Love";
    c->ResetChest();
    c->SetChestAmount(0);  // the season's free chest (shared key with the seasonal chest) is spent
    return c;
  }
};

TEST_F(ChestTest, RisingPricesStopAtTheirLastStep) {
  Chest* chest = MakeChest();
  chest->costType = CostsType::Gems;
  chest->increasedCost = true;
  chest->costAmountIncreased = {50, 100, 200};
  // The prices are 50, 100 and then 200 three times, 750 in all. The 49 gems left are below even
  // the first step, so the sixth purchase fails at any price.
  gm().SetGems(799);  // the five purchases and 49 over
  double paid = 0;
  std::vector<double> prices;
  for (int k = 0; k < 5; ++k) {
    // The price is recorded before each purchase, since buying moves it on to the next step.
    prices.push_back(chest->GetCost());
    const int32_t before = gm().GetGems();
    chest->BuyChest();
    paid += before - gm().GetGems();
  }
  EXPECT_EQ(prices, (std::vector<double>{50, 100, 200, 200, 200}));
  EXPECT_EQ(paid, 750);
  EXPECT_EQ(chest->GetChestAmount(), 5);
  // Not enough: the dialog for the chest's currency, nothing bought.
  std::vector<NotificationRequest> asked;
  auto token = gm().notices.notification.Subscribe([&](const NotificationRequest& r) { asked.push_back(r); });
  chest->BuyChest();
  EXPECT_EQ(chest->GetChestAmount(), 5);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].cost, CostsType::Gems);
  // A new seasonal event: one chest held, the price from its first step again.
  chest->ResetChest();
  // The count falls from 5 to 1 and the price from 200 to 50, so the reset covers both stored
  // values.
  EXPECT_EQ(chest->GetChestAmount(), 1);
  EXPECT_EQ(chest->GetCost(), 50);
  gm().notices.notification.Unsubscribe(token);
}

TEST_F(ChestTest, OpeningDrawsOverContentsNotOwnedAndCountsTheOpening) {
  Chest* chest = MakeChest();
  Reward* owned = MakeReward(RewardType::Item, CostsType::None, 0);
  owned->rewardItem = Find(false, ItemID::Clover);
  owned->rewardItemSide = ItemSide::Good;
  // The owned item has the largest weight, so counting it by mistake would shift every roll below:
  // rolls 0 to 9 would land on it.
  owned->rarityValue = 10;
  Reward* gems = MakeReward(RewardType::Gem, CostsType::None, 0);
  gems->rewardAmount = 7, gems->rarityValue = 5;
  Reward* potion = MakeReward(RewardType::Item, CostsType::None, 0);
  potion->rewardItem = Find(false, ItemID::GoldPotion);
  potion->rewardItemSide = ItemSide::Good, potion->rarityValue = 1;
  chest->rewards = {owned, gems, potion};
  owned->rewardItem->Unlock(false);
  // With the owned item left out, the weights are 5 and 1. Rolls 0 to 4 give the gems, 5 the
  // potion, and 6 is past the end.
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(chest->PickReward(r), gems) << r;
  EXPECT_EQ(chest->PickReward(5), potion);
  EXPECT_EQ(chest->PickReward(6), nullptr);

  std::vector<const Reward*> shown;
  // The event carries the drawn reward, so the list shows both how often the chest opened and what
  // was drawn.
  auto token = gm().openChest.Subscribe([&](const Reward* r) { shown.push_back(r); });
  chest->SetChestAmount(2);
  const int32_t gemsBefore = gm().GetGems();
  chest->OpenChest();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0], owned);
  EXPECT_EQ(chest->GetChestAmount(), 1);
  EXPECT_EQ(chest->GetChestCounter(), 1);
  // The draw is random, so either outcome is accepted: 7 more gems or one potion in stock.
  EXPECT_TRUE(gm().GetGems() == gemsBefore + 7 || potion->rewardItem->GetItemQuantity(false) == 1);
  gm().openChest.Unsubscribe(token);

  // Everything owned: nothing opens and the count stays.
  chest->rewards = {owned};
  // A chest is still held here, so the draw's lack of candidates alone must stop the opening,
  // before the chest is spent.
  chest->OpenChest();
  EXPECT_EQ(chest->GetChestAmount(), 1);
  EXPECT_EQ(chest->GetChestCounter(), 1);
  // None held: the not-enough-chests dialog.
  chest->SetChestAmount(0);
  std::vector<NotificationRequest> asked;
  auto t2 = gm().notices.notification.Subscribe([&](const NotificationRequest& r) { asked.push_back(r); });
  chest->OpenChest();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].cost, CostsType::Chests);
  gm().notices.notification.Unsubscribe(t2);
}

// --- Content --------------------------------------------------------------------------------

TEST(ItemContent, TheShippedContentHoldsEveryListAndAFaultNamesItsPlace) {
  const ItemContent c = LoadItemContent(std::filesystem::path(HS_DATA_DIR));
  // Checking the lists for content guards against a file that parses but leaves the shop or the
  // victories with nothing to offer.
  EXPECT_FALSE(c.good.itemsOfTheDay.empty());
  EXPECT_FALSE(c.evil.potionsOfTheDay.empty());
  EXPECT_FALSE(c.good.victory.empty());

  // One potion and one army that uses it form the smallest document the cases need; each case
  // swaps out one of the two pieces.
  const std::string item =
      R"({"id":"GoldPotion","type":"Consumable","rarity":"Common","class":"Potion","name":"p","desc":"","icon":"","bonus":"BonusGold","value":1})";
  const std::string army =
      R"({"all":["GoldPotion"],"itemsOfTheDay":[],"potionsOfTheDay":["GoldPotion"],"victory":[],"bossKill":"GoldPotion"})";
  // The Evil army always gets the valid text, so a fault can come from the items or the Good army
  // alone.
  auto doc = [&](const std::string& items, const std::string& good) {
    return R"({"items":[)" + items + R"(],"shop":{"item":{"cost":"Gold"},"potion":{"cost":"Gems","amount":5}},"good":)" +
           good + R"(,"evil":)" + army + "}";
  };
  auto load = [&](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    LoadItemContent(JsonNode(j, "data/items.json", ""));
  };
  // The unchanged document has to load, or the faults below could stem from the template instead
  // of the altered piece.
  EXPECT_NO_THROW(load(doc(item, army)));
  struct Case { std::string text; const char* fault; };
  // The cases are an unknown id, a potion sold as the day's item, a potion as victory item, an id
  // with no definition, and a passive item of class Potion. Each names the path where the loader
  // must report it.
  const Case cases[] = {
      {doc(R"({"id":"Nope","type":"Consumable","rarity":"Common","class":"Potion","name":"p","desc":"","icon":"","bonus":"BonusGold","value":1})", army),
       "/items/0/id"},
      {doc(item, R"({"all":["GoldPotion"],"itemsOfTheDay":["GoldPotion"],"potionsOfTheDay":[],"victory":[],"bossKill":"GoldPotion"})"),
       "/good/itemsOfTheDay/0"},
      {doc(item, R"({"all":["GoldPotion"],"itemsOfTheDay":[],"potionsOfTheDay":[],"victory":[{"item":"GoldPotion","wins":2}],"bossKill":"GoldPotion"})"),
       "/good/victory/0/item"},
      {doc(item, R"({"all":["Clover"],"itemsOfTheDay":[],"potionsOfTheDay":[],"victory":[],"bossKill":"GoldPotion"})"),
       "/good/all/0"},
      {doc(R"({"id":"GoldPotion","type":"Passive","rarity":"Common","class":"Potion","name":"p","desc":"","icon":"","bonus":"BonusGold","value":1})", army),
       "/items/0/class"},
  };
  for (const Case& bad : cases) {
    try {
      load(bad.text);
      // ADD_FAILURE records the wrong acceptance and goes on, so the remaining cases are still
      // tried.
      ADD_FAILURE() << "accepted: " << bad.fault;
    } catch (const std::exception& e) {
      // The message must hold both the path inside the document and the file's name, so that
      // whoever edits the content can find the spot.
      EXPECT_NE(std::string(e.what()).find(bad.fault), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("data/items.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hs::test
