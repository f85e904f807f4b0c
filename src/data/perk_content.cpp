/*
 * Builds the three perk lists from the parsed file. LoadList reads one list, resolves perk and
 * bonus names to ids and requires the prefix that belongs to the list. Any fault raises
 * ContentError and ends the load.
 */
#include "data/perk_content.h"

#include <set>

namespace hs {
namespace {

std::vector<PerkRecord> LoadList(const JsonNode& list, const char* family, std::set<PerkID>& seen) {
  std::vector<PerkRecord> out;
  for (const JsonNode& n : list.Elements()) {
    PerkRecord r;
    const std::string id = n["id"].String();
    if (!ParsePerkId(id, r.id)) n["id"].Fail("unknown perk \"" + id + "\"");
    // A prefix test: rfind from position 0 can match only at the start of the id.
    if (id.rfind(family, 0) != 0) n["id"].Fail(std::string("belongs to another list (expected ") + family + "...)");
    if (!seen.insert(r.id).second) n["id"].Fail("listed twice");
    r.name = n["name"].String();
    r.desc = n["desc"].String();
    r.icon = n.String("icon", "");
    const std::string bonus = n["bonus"].String();
    const auto b = ValueIn(BonusIDNames(), bonus);
    if (!b || *b == BonusID::None) n["bonus"].Fail("unknown bonus \"" + bonus + "\"");
    r.bonus = *b;
    r.value = n["value"].Number();
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

PerkContent LoadPerkContent(const JsonNode& root) {
  PerkContent c;
  // One set serves all three calls, so a repeated perk is refused across the whole file.
  std::set<PerkID> seen;
  c.neutral = LoadList(root["neutral"], "NeutralPerk", seen);
  c.evil = LoadList(root["evil"], "EvilPerk", seen);
  c.good = LoadList(root["good"], "GoodPerk", seen);
  return c;
}

PerkContent LoadPerkContent(const std::filesystem::path& dataDir) {
  JsonDocument doc(dataDir / "perks.json", "data/perks.json");
  return LoadPerkContent(doc.root());
}

}  // namespace hs
