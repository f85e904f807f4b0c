/*
 * Builds the seasonal chest and the seasonal rewards from the parsed file. The item content must
 * be loaded first, since rewards are resolved against it. LoadRewardRecord reads the common part
 * of each reward, and the code here adds the limits on currency, price and kind that hold for its
 * place. The first fault raises ContentError.
 */
#include "data/seasonal_content.h"

#include "data/json_enum.h"

namespace hs {

SeasonalContent LoadSeasonalContent(const JsonNode& root, const ItemContent& items) {
  SeasonalContent c;
  const JsonNode chest = root["chest"];
  ChestRecord& k = c.chest;
  k.name = chest["name"].String();
  if (k.name.empty()) chest["name"].Fail("must not be empty");
  k.desc = chest["desc"].String();
  k.icon = chest["icon"].String();
  k.cost = ReadEnum(chest["cost"], CostsTypeNames(), "currency");
  if (k.cost != CostsType::SeasonalCurrency && k.cost != CostsType::Gems)
    chest["cost"].Fail("a chest is bought with SeasonalCurrency or Gems");
  k.price = chest["price"].Number();
  if (!(k.price > 0)) chest["price"].Fail("must be a positive price");
  // Optional: without it the rising prices stay empty. Each one given must be above 0, like the
  // base price.
  if (chest.Has("rising"))
    for (const JsonNode& p : chest["rising"].Elements()) {
      const double v = p.Number();
      if (!(v > 0)) p.Fail("must be a positive price");
      k.rising.push_back(v);
    }
  for (const JsonNode& n : chest["contents"].Elements()) {
    RewardRecord r = LoadRewardRecord(n, items, true);
    if (r.type == RewardType::Chest) n["reward"].Fail("a chest cannot hold chests");
    // A weight of 0 is refused too, so each reward listed has a share in the draw.
    if (r.weight <= 0) n["weight"].Fail("must be a positive draw weight");
    k.contents.push_back(r);
  }
  if (k.contents.empty()) chest["contents"].Fail("needs at least one reward");
  const JsonNode counter = chest["counter"];
  k.counterReward = LoadRewardRecord(counter["reward"], items, true);
  // The counter reward is paid in opened chests: its cost is set here, not read, and its price is
  // the number under chests.
  k.counterReward.cost = CostsType::ChestCount;
  k.counterReward.price = counter["chests"].Int();
  if (k.counterReward.price <= 0) counter["chests"].Fail("must be a positive number of chests");
  for (const JsonNode& n : root["rewards"].Elements()) {
    RewardRecord r = LoadRewardRecord(n, items, true);
    // Distance is never paid: a reward claimed for it must be one that is owned once.
    const bool once = r.type == RewardType::Skin ||
                      (r.type == RewardType::Item && items.Find(r.item)->type != ItemType::Consumable);
    if (!once) n["reward"].Fail("a seasonal reward is owned once: an item that is not a potion, or a skin");
    r.cost = ReadEnum(n["cost"], CostsTypeNames(), "currency");
    if (r.cost != CostsType::Steps && r.cost != CostsType::Gems) n["cost"].Fail("a seasonal reward costs Steps or Gems");
    // Read as a whole number, unlike the chest price, which may have a fraction.
    r.price = n["price"].Int();
    if (r.price <= 0) n["price"].Fail("must be a positive price");
    c.rewards.push_back(r);
  }
  return c;
}

SeasonalContent LoadSeasonalContent(const std::filesystem::path& dataDir, const ItemContent& items) {
  JsonDocument doc(dataDir / "seasonal.json", "data/seasonal.json");
  return LoadSeasonalContent(doc.root(), items);
}

}  // namespace hs
