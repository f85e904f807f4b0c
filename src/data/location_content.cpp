/*
 * Builds the place lists of both armies from the parsed file. LoadArmy turns each entry into a
 * record and checks it on the way, then checks what needs the whole list: the army's main road and
 * the links between places. The first fault raises ContentError, so a caller never gets a partly
 * filled result.
 */
#include "data/location_content.h"

#include <set>

namespace hs {
namespace {

LocationID ParseId(const JsonNode& node) {
  const std::string s = node.String();
  // Tries each id from 0 to 29 and compares its name with the text; the text None is refused
  // whichever id bears it.
  for (int v = 0; v <= 29; ++v) {
    const auto id = static_cast<LocationID>(v);
    if (id != LocationID::None && LocationName(id) == s && s != "None") return id;
  }
  node.Fail("unknown place \"" + s + "\"");
}

std::vector<LocationRecord> LoadArmy(const JsonNode& list, bool evil) {
  std::vector<LocationRecord> out;
  std::set<LocationID> seen;
  for (const JsonNode& n : list.Elements()) {
    LocationRecord r;
    r.id = ParseId(n["id"]);
    // Ids from 20 up are Evil. Id 20 in the Good list gives true != false and fails.
    if ((static_cast<int32_t>(r.id) >= 20) != evil) n["id"].Fail(std::string("belongs to the ") + (evil ? "Good" : "Evil") + " army");
    if (!seen.insert(r.id).second) n["id"].Fail("listed twice");
    r.name = n["name"].String();
    if (r.name.empty()) n["name"].Fail("must not be empty");
    r.distance = n["distance"].Int();
    if (r.distance < 0) n["distance"].Fail("must not be negative");
    if (n.Has("second")) r.second = ParseId(n["second"]);
    r.music = n.String("music", "");
    r.background = n.String("background", "");
    r.sky = n.String("sky", "");
    if (n.Has("start")) {
      const JsonNode s = n["start"];
      if (s.Size() != 3) s.Fail("needs three numbers (x, y, z)");
      r.start = {s[0].Float(), s[1].Float(), s[2].Float()};
    }
    r.achievement = n.Int("achievement", 0);
    out.push_back(std::move(r));
  }
  const LocationID first = evil ? LocationID::EvilMain : LocationID::GoodMain;
  if (!seen.count(first)) list.Fail(std::string("needs the army's road (") + std::string(LocationName(first)) + ")");
  // Checked after the loop because a second place may stand later in the list. Each element adds
  // one record, so index i fits both out and list.
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].second && !seen.count(*out[i].second))
      list[i]["second"].Fail("is not a place of the same army");
  return out;
}

}  // namespace

LocationContent LoadLocationContent(const JsonNode& root) {
  LocationContent c;
  c.good = LoadArmy(root["good"], false);
  c.evil = LoadArmy(root["evil"], true);
  return c;
}

LocationContent LoadLocationContent(const std::filesystem::path& dataDir) {
  JsonDocument doc(dataDir / "locations.json", "data/locations.json");
  return LoadLocationContent(doc.root());
}

}  // namespace hs
