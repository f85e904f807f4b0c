// data/seasonal.json: the seasonal chest (its price, rising steps, contents with their draw
// weights and the bonus for opening many) and the seasonal rewards claimed for distance or
// gems.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/event_content.h"
#include "data/item_content.h"
#include "data/json_reader.h"

namespace hs {

struct ChestRecord {
  std::string name, desc, icon;
  CostsType cost = CostsType::SeasonalCurrency;
  double price = 0;
  std::vector<double> rising;  // the price of each purchase in turn (the last one stays)
  std::vector<RewardRecord> contents;
  RewardRecord counterReward;  // priced in chests opened
};

struct SeasonalContent {
  ChestRecord chest;
  std::vector<RewardRecord> rewards;  // priced in Steps or Gems
};

SeasonalContent LoadSeasonalContent(const JsonNode& root, const ItemContent& items);
SeasonalContent LoadSeasonalContent(const std::filesystem::path& dataDir, const ItemContent& items);

}  // namespace hs
