// data/events.json: the weekly events in their rotation order, each with its texts, its
// token step and its ladder of reward tiers.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/item_content.h"
#include "data/json_reader.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"

namespace hs {

// One reward as the content describes it; its price is set by the list it belongs to.
struct RewardRecord {
  RewardType type = RewardType::None;
  int32_t amount = 0;
  ItemID item = ItemID::None;
  ItemSide side = ItemSide::Either;
  CostsType cost = CostsType::None;
  int32_t price = 0;
  int32_t weight = 0;  // draw weight inside a chest
  EntityID hero = EntityID::None;  // a skin's hero
  int32_t skin = 0;                // and its look number
};

struct WeeklyEventRecord {
  WeeklyEventType type = WeeklyEventType::None;
  std::string title, desc, amountForAction, currencyIcon, button;
  double subAmountToCheck = 0;
  std::string bundle;               // id of the event's bundle in data/bundles.json
  std::vector<RewardRecord> tiers;  // priced in tokens, rising
};

struct EventContent {
  std::vector<WeeklyEventRecord> weekly;
};

// A reward of kind Gem, Skull, Heart, Item, EventTokens (and Chest and Skin where
// `seasonal` allows, NewCharacter where `characters` does), its item checked against `items`.
RewardRecord LoadRewardRecord(const JsonNode& n, const ItemContent& items, bool seasonal, bool characters = false);
EventContent LoadEventContent(const JsonNode& root, const ItemContent& items);
EventContent LoadEventContent(const std::filesystem::path& dataDir, const ItemContent& items);

}  // namespace hs
