// data/bundles.json: the bundle catalogue in its display order. Each bundle has its texts,
// store id and price label, whether it can be had more than once, its key word in the save,
// and its rewards (gems, boss points, items, heroes, looks, chests). One entry may stand for
// the bundle of whichever weekly event runs (it has no rewards of its own); one may be the
// seasonal bundle.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/event_content.h"
#include "data/item_content.h"
#include "data/json_reader.h"

namespace hs {

struct BundleRecord {
  std::string id, title, desc, promotionalText, inAppId, price, saveString;
  bool consumable = true;
  bool weeklyEvent = false;
  bool seasonal = false;
  std::vector<RewardRecord> rewards;  // free: a bundle's rewards have no price of their own
};

struct BundleContent {
  std::vector<BundleRecord> bundles;
  const BundleRecord* Find(const std::string& id) const;
};

BundleContent LoadBundleContent(const JsonNode& root, const ItemContent& items);
BundleContent LoadBundleContent(const std::filesystem::path& file, const ItemContent& items);
// Every weekly event names a bundle of the catalogue that is not itself the weekly entry.
void CheckEventBundles(const EventContent& events, const BundleContent& bundles, const JsonNode& eventsRoot);

}  // namespace hs
