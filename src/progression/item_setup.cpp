#include "progression/item_setup.h"

#include <algorithm>

#include "progression/reward.h"

namespace hs {

void BuildItems(Scene& scene, const ItemContent& content, ItemManager& manager) {
  GameObject* items = scene.CreateObject("Items");
  GameObject* rewards = scene.CreateObject("Rewards");
  auto buildArmy = [&](const ArmyItems& army, const char* name, std::vector<Item*>& into) {
    GameObject* parent = scene.CreateObject(name, items);
    for (ItemID id : army.all) {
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

  auto find = [](const std::vector<Item*>& list, ItemID id) -> Item* {
    for (Item* i : list)
      if (i->itemID == id) return i;
    return nullptr;
  };
  auto offer = [&](Item* item, const PriceRecord& price, bool ofTheDay, ItemSide side) {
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
      offer(i, PriceRecord{CostsType::Wins, v.wins}, false, evil ? ItemSide::Evil : ItemSide::Good);
    }
    (evil ? manager.evilBossKillItem : manager.goodBossKillItem) = find(list, army.bossKill);
  };
  pools(content.good, manager.goodAllItems, false);
  pools(content.evil, manager.evilAllItems, true);
}

}  // namespace hs
