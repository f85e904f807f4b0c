// data/perks.json: the neutral perks and each army's own.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/json_reader.h"
#include "journey/bonus_id.h"
#include "progression/perk.h"

namespace hs {

// One perk as read from the file. The icon stays empty when the entry gives none; the other
// members are required.
struct PerkRecord {
  PerkID id = PerkID::None;
  std::string name, desc, icon;
  BonusID bonus = BonusID::None;
  double value = 0;
};

struct PerkContent {
  std::vector<PerkRecord> neutral, evil, good;
};

// Raises ContentError at the first fault.
PerkContent LoadPerkContent(const JsonNode& root);
PerkContent LoadPerkContent(const std::filesystem::path& dataDir);

}  // namespace hs
