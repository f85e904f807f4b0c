/*
 * Turns content records into scene objects with components and hands pointers to them to the
 * managers. Data flows one way: each record is copied field by field into a new component, which
 * then joins a manager's list in record order. BuildItems has to run before any BuildReward call
 * whose record names an item, because BuildReward finds that item in the lists BuildItems filled.
 * Seasonal content and weekly events both create their rewards through BuildReward.
 */
#include "progression/item_setup.h"

#include <algorithm>

#include "progression/reward.h"

namespace hs {

// Fills both armies' full lists first, then the pools, which look their items up in those lists.
// An ID listed by both armies becomes two Item objects, one per list, so the two lists never share
// a pointer.
void BuildItems(Scene& scene, const ItemContent& content, ItemManager& manager) {
  GameObject* items = scene.CreateObject("Items");
  GameObject* rewards = scene.CreateObject("Rewards");
  auto buildArmy = [&](const ArmyItems& army, const char* name, std::vector<Item*>& into) {
    GameObject* parent = scene.CreateObject(name, items);
    for (ItemID id : army.all) {
      // The record is used unchecked, so an ID in an army's list needs a record in the content.
      const ItemRecord* r = content.Find(id);
      auto* i = scene.CreateObject(std::string(ItemName(id)), parent)->AddComponent<Item>();
      i->itemID = r->id;
      i->itemType = r->type;
      i->itemRarity = r->rarity;
      i->itemClass = r->itemClass;
      i->affectsBoth = r->affectsBoth;
      i->itemName = r->name;
      i->itemDesc = r->desc;
      i->itemIcon = r->icon;
      i->bonusID = r->bonus;
      i->effectValue = r->value;
      into.push_back(i);
    }
  };
  buildArmy(content.good, "Good", manager.goodAllItems);
  buildArmy(content.evil, "Evil", manager.evilAllItems);

  // Gives null for an ID outside the list. The pools pass the result on to offer, which reads its
  // itemID, so a pool or victory ID must also stand in that army's full list.
  auto find = [](const std::vector<Item*>& list, ItemID id) -> Item* {
    for (Item* i : list)
      if (i->itemID == id) return i;
    return nullptr;
  };
  auto offer = [&](Item* item, const PriceRecord& price, bool ofTheDay, ItemSide side) {
    // The check goes by ID, not by object. An ID in the pools of both armies gets a single offer
    // holding the Good army's Item, and one that is both an item of the day and a victory item
    // keeps the price of the day.
    if (manager.FindRewardById(item->itemID)) return;  // one offer per item
    auto* r = scene.CreateObject(std::string(ItemName(item->itemID)), rewards)->AddComponent<Reward>();
    r->rewardType = RewardType::Item;
    r->rewardItem = item;
    r->rewardAmount = 1;
    r->costType = price.cost;
    r->costAmount = price.amount;
    r->itemOfTheDay = ofTheDay;
    r->rewardItemSide = side;
    manager.rewardItems.push_back(r);
  };
  auto pools = [&](const ArmyItems& army, const std::vector<Item*>& list, bool evil) {
    auto& itemsPool = evil ? manager.evilItemsOfTheDay : manager.goodItemsOfTheDay;
    auto& potionsPool = evil ? manager.evilPotionsOfTheDay : manager.goodPotionsOfTheDay;
    for (ItemID id : army.itemsOfTheDay) {
      Item* i = find(list, id);
      // The item joins the pool even when offer finds an earlier offer and adds none, so both
      // armies can draw a shared ID.
      itemsPool.push_back(i);
      offer(i, content.itemPrice, true, ItemSide::Either);
    }
    for (ItemID id : army.potionsOfTheDay) {
      Item* i = find(list, id);
      potionsPool.push_back(i);
      offer(i, content.potionPrice, true, ItemSide::Either);
    }
    auto& prestige = evil ? manager.evilPrestigeItems : manager.goodPrestigeItems;
    for (const VictoryItemRecord& v : army.victory) {
      Item* i = find(list, v.item);
      prestige.push_back(i);
      // The price of a victory item is a number of wins, and the offer is tied to the army whose
      // list it came from, unlike the Either of the daily offers.
      offer(i, PriceRecord{CostsType::Wins, v.wins}, false, evil ? ItemSide::Evil : ItemSide::Good);
    }
    (evil ? manager.evilBossKillItem : manager.goodBossKillItem) = find(list, army.bossKill);
  };
  // Good goes first, which decides whose Item a shared offer points at.
  pools(content.good, manager.goodAllItems, false);
  pools(content.evil, manager.evilAllItems, true);
}

// Does not set rewardChest; a caller that needs it fills it in afterwards, as BuildSeasonal does.
Reward* BuildReward(Scene& scene, GameObject* parent, const std::string& name, const RewardRecord& record,
                    const ItemManager& items) {
  auto* r = scene.CreateObject(name, parent)->AddComponent<Reward>();
  r->rewardType = record.type;
  r->rewardAmount = record.amount;
  r->costType = record.cost;
  r->costAmount = record.price;
  r->rarityValue = record.weight;
  r->rewardItemSide = record.side;
  r->rewardPlayerEntity = record.hero;
  r->rewardAltSkinNumber = record.skin;
  if (record.item != ItemID::None) {
    auto find = [&](const std::vector<Item*>& list) -> Item* {
      for (Item* i : list)
        if (i->itemID == record.item) return i;
      return nullptr;
    };
    Item* good = find(items.goodAllItems);
    Item* evil = find(items.evilAllItems);
    // A record with a side looks in that army's list alone and gets null when the item is missing
    // there. With Either, the Good army's object wins and the Evil one is taken only when Good has
    // none.
    r->rewardItem = record.side == ItemSide::Evil ? evil : record.side == ItemSide::Good ? good : (good ? good : evil);
  }
  return r;
}

void BuildSeasonal(Scene& scene, const SeasonalContent& content, const ItemManager& items, ChestManager& manager) {
  GameObject* parent = scene.CreateObject("Seasonal");
  GameObject* o = scene.CreateObject("SeasonalChest", parent);
  auto* chest = o->AddComponent<Chest>();
  const ChestRecord& k = content.chest;
  chest->chestID = ChestID::SeasonalChest;
  chest->chestName = k.name;
  chest->chestDesc = k.desc;
  chest->chestIcon = k.icon;
  chest->costType = k.cost;
  chest->costAmount = k.price;
  // The flag follows from the table: an empty list of rising prices means the price stays at
  // costAmount.
  chest->increasedCost = !k.rising.empty();
  chest->costAmountIncreased = k.rising;
  for (size_t i = 0; i < k.contents.size(); ++i) {
    Reward* r = BuildReward(scene, o, "Content" + std::to_string(i + 1), k.contents[i], items);
    // A chest found among the contents is this same chest, so the reward points back at the object
    // being built.
    if (r->rewardType == RewardType::Chest) r->rewardChest = chest;
    chest->rewards.push_back(r);
  }
  chest->chestCounterReward = BuildReward(scene, o, "Counter", k.counterReward, items);
  // Set whatever the type of the counter reward, unlike the contents above.
  chest->chestCounterReward->rewardChest = chest;
  manager.seasonalChest = chest;
  for (size_t i = 0; i < content.rewards.size(); ++i)
    manager.seasonalRewards.push_back(BuildReward(scene, parent, "Reward" + std::to_string(i + 1), content.rewards[i], items));
}

void BuildCheats(Scene& scene, const std::vector<CheatRecord>& content, CheatManager& manager) {
  GameObject* parent = scene.CreateObject("Cheats");
  for (const CheatRecord& r : content) {
    auto* c = scene.CreateObject(std::string(CheatName(r.id)), parent)->AddComponent<Cheat>();
    c->cheatID = r.id;
    c->itemName = r.name;
    c->desc = r.desc;
    c->itemCost = r.cost;
    c->skeleton = r.hero;
    manager.cheats.push_back(c);
  }
}

void BuildWeeklyEvents(Scene& scene, const EventContent& content, const ItemManager& items, WeeklyEventManager& manager) {
  GameObject* parent = scene.CreateObject("WeeklyEvents");
  for (const WeeklyEventRecord& rec : content.weekly) {
    // The object takes the name of the event type from the enum table, not the displayed title.
    const std::string name(NameIn(WeeklyEventTypeNames(), rec.type));
    GameObject* o = scene.CreateObject(name, parent);
    auto* e = o->AddComponent<WeeklyEvent>();
    e->weeklyEventType = rec.type;
    e->eventTitle = rec.title;
    e->eventDesc = rec.desc;
    e->eventAmountForAction = rec.amountForAction;
    e->eventCurrencyIcon = rec.currencyIcon;
    e->eventButton = rec.button;
    e->subAmountToCheck = rec.subAmountToCheck;
    e->bundleId = rec.bundle;
    // The tier at index k is named one higher, so index 0 is "Tier1"; the order in eventRewards is
    // that of the record.
    for (size_t k = 0; k < rec.tiers.size(); ++k)
      e->eventRewards.push_back(BuildReward(scene, o, "Tier" + std::to_string(k + 1), rec.tiers[k], items));
    manager.weeklyEvents.push_back(e);
  }
}

}  // namespace hs
