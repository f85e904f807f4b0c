// data/cheats.json: the hermit's cosmetic cheats in display order, with their gem prices
// and the hero each one's button shows.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "combat/cheat_id.h"
#include "combat/entity_types.h"
#include "data/json_reader.h"

namespace hs {

struct CheatRecord {
  CheatID id = CheatID::None;
  std::string name, desc;
  int32_t cost = 0;
  EntityID hero = EntityID::None;  // None: the army in play's first hero
};

std::vector<CheatRecord> LoadCheatContent(const JsonNode& root);
std::vector<CheatRecord> LoadCheatContent(const std::filesystem::path& dataDir);

}  // namespace hs
