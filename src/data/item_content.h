// data/items.json: every item, each army's list in display order, the four pools of the
// items of the day with the shop's prices, the victory items with their win prices, and
// the boss-kill potion of each army.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/notification.h"
#include "data/json_reader.h"
#include "journey/bonus_id.h"
#include "progression/item.h"

namespace hs {

struct ItemRecord {
  ItemID id = ItemID::None;
  ItemType type = ItemType::None;
  ItemRarity rarity = ItemRarity::None;
  ItemClass itemClass = ItemClass::None;
  bool affectsBoth = false;
  std::string name, desc, icon;
  BonusID bonus = BonusID::None;
  double value = 0;
};

// The price of an offer: its currency and amount.
struct PriceRecord {
  CostsType cost = CostsType::None;
  int32_t amount = 0;
};

struct VictoryItemRecord {
  ItemID item = ItemID::None;
  int32_t wins = 0;
};

struct ArmyItems {
  std::vector<ItemID> all;             // display order
  std::vector<ItemID> itemsOfTheDay, potionsOfTheDay;
  std::vector<VictoryItemRecord> victory;
  ItemID bossKill = ItemID::None;
};

struct ItemContent {
  std::vector<ItemRecord> items;
  ArmyItems good, evil;
  PriceRecord itemPrice, potionPrice;  // the shop's slots
  const ItemRecord* Find(ItemID id) const;
};

ItemContent LoadItemContent(const JsonNode& root);
ItemContent LoadItemContent(const std::filesystem::path& dataDir);

}  // namespace hs
