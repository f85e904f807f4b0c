/*
 * Reads the cosmetic cheats into records in file order and fails at the first entry that breaks a
 * rule. The overload that takes a directory opens the file and leaves the checking to the other.
 */
#include "data/cheat_content.h"

#include <set>

namespace hs {

std::vector<CheatRecord> LoadCheatContent(const JsonNode& root) {
  std::vector<CheatRecord> out;
  std::set<CheatID> seen;
  for (const JsonNode& n : root["cheats"].Elements()) {
    CheatRecord r;
    const std::string id = n["id"].String();
    // The id stays None when no name matches, which the next test relies on. A cheat numbered
    // above 8 needs this bound raised.
    for (int v = 1; v <= 8; ++v)
      if (CheatName(static_cast<CheatID>(v)) == id) r.id = static_cast<CheatID>(v);
    if (r.id == CheatID::None) n["id"].Fail("unknown cheat \"" + id + "\"");
    if (!seen.insert(r.id).second) n["id"].Fail("listed twice");
    r.name = n["name"].String();
    if (r.name.empty()) n["name"].Fail("must not be empty");
    r.desc = n["desc"].String();
    r.cost = n["cost"].Int();
    if (r.cost <= 0) n["cost"].Fail("must be a positive number of gems");
    // Leaving the key out gives None, but writing None as the hero's name is refused.
    if (n.Has("hero")) {
      const std::string hero = n["hero"].String();
      const auto e = ValueIn(EntityIDNames(), hero);
      if (!e || *e == EntityID::None) n["hero"].Fail("unknown hero \"" + hero + "\"");
      r.hero = *e;
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<CheatRecord> LoadCheatContent(const std::filesystem::path& dataDir) {
  JsonDocument doc(dataDir / "cheats.json", "data/cheats.json");
  return LoadCheatContent(doc.root());
}

}  // namespace hs
