/*
 * Reads the bundle catalogue in file order and holds it to rules that span entries: ids and save
 * words are unique, and at most one entry is weekly and one seasonal. The items must be loaded
 * first, since reading a reward takes them. Weekly events are checked in a separate step, once
 * both they and the bundles are loaded.
 */
#include "data/bundle_content.h"

#include <set>

namespace hs {

// The pointer leads into the vector, so it holds only while `bundles` is left unchanged.
const BundleRecord* BundleContent::Find(const std::string& id) const {
  for (const BundleRecord& b : bundles)
    if (b.id == id) return &b;
  return nullptr;
}

BundleContent LoadBundleContent(const JsonNode& root, const ItemContent& items) {
  BundleContent c;
  // Two separate sets: a bundle may use the same text as its id and its save word.
  std::set<std::string> ids, words;
  bool weekly = false, seasonal = false;
  for (const JsonNode& n : root["bundles"].Elements()) {
    BundleRecord b;
    b.id = n["id"].String();
    if (b.id.empty() || !ids.insert(b.id).second) n["id"].Fail("must be a bundle id used once");
    b.title = n["title"].String();
    b.desc = n.String("desc", "");
    b.promotionalText = n.String("promotionalText", "");
    b.inAppId = n["inAppId"].String();
    b.price = n.String("price", "");
    b.saveString = n["saveString"].String();
    if (b.saveString.empty() || !words.insert(b.saveString).second)
      n["saveString"].Fail("must be a key word used by one bundle only");
    b.consumable = n.Bool("consumable", true);
    b.weeklyEvent = n.Bool("weeklyEvent", false);
    b.seasonal = n.Bool("seasonal", false);
    if (b.weeklyEvent && b.seasonal) n["seasonal"].Fail("the weekly-event entry cannot be the seasonal bundle too");
    if (b.weeklyEvent && weekly) n["weeklyEvent"].Fail("only one entry stands for the weekly event's bundle");
    if (b.seasonal && seasonal) n["seasonal"].Fail("only one bundle is the seasonal bundle");
    // Updated only after the checks above; set earlier, the first weekly or seasonal entry would
    // be refused as a second one.
    weekly = weekly || b.weeklyEvent;
    seasonal = seasonal || b.seasonal;
    if (n.Has("rewards"))
      for (const JsonNode& r : n["rewards"].Elements()) b.rewards.push_back(LoadRewardRecord(r, items, true, true));
    if (b.weeklyEvent && !b.rewards.empty())
      n["rewards"].Fail("the weekly-event entry shows the running event's bundle and has no rewards of its own");
    if (!b.weeklyEvent && b.rewards.empty()) n["rewards"].Fail("needs at least one reward");
    c.bundles.push_back(std::move(b));
  }
  return c;
}

BundleContent LoadBundleContent(const std::filesystem::path& file, const ItemContent& items) {
  JsonDocument doc(file, "data/bundles.json");
  return LoadBundleContent(doc.root(), items);
}

void CheckEventBundles(const EventContent& events, const BundleContent& bundles, const JsonNode& eventsRoot) {
  const std::vector<JsonNode> nodes = eventsRoot["weekly"].Elements();
  // The JSON nodes only place the error message, matched by index, so `events` must come from this
  // same root in the same order.
  for (size_t i = 0; i < events.weekly.size() && i < nodes.size(); ++i) {
    const std::string& id = events.weekly[i].bundle;
    // An event with an empty bundle name passes unchecked.
    if (id.empty()) continue;
    const BundleRecord* b = bundles.Find(id);
    // The next check reads through `b`, so this relies on Fail not returning.
    if (!b) nodes[i]["bundle"].Fail("names no bundle of data/bundles.json");
    if (b->weeklyEvent) nodes[i]["bundle"].Fail("must name a bundle with rewards, not the weekly-event entry");
  }
}

}  // namespace hs
