// data/research.json: the research lines of the six castle rooms, the six spells, and the
// missiles of the hired soldiers, the cannon and the spells.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/notification.h"
#include "data/art_catalogue.h"
#include "data/enemy_content.h"
#include "data/json_reader.h"
#include "journey/bonus_id.h"
#include "progression/achievement_id.h"
#include "progression/research_id.h"

namespace hs {

struct ResearchRecord {
  ResearchID id = ResearchID::None;
  std::string name, icon;
  std::string rig;                   // art catalogue look shown instead of the icon; empty = none
  bool alwaysUnlocked = false;
  int32_t coolDown = 0;              // spells only
  BonusID bonus = BonusID::None;
  BonusType side = BonusType::None;
  CostsType currency = CostsType::Gold;  // Gold, Gems or BossPoints
  double unlockCost = 0;
  std::vector<double> cost, effect;
  bool instant = false;
  std::vector<int32_t> times;
  int32_t unlockTime = 0;
  AchievementID achievement = AchievementID::None;
  bool linked = true;                // waits for the other lines of its room
};

struct ResearchContent {
  // homeGood, homeEvil, armyGood, cursesEvil, labGood, pitsEvil.
  std::vector<ResearchRecord> rooms[6];
  std::vector<ResearchRecord> goodSpells, evilSpells;
  ProjectileRecord arrows, fireArrows, rocks, potion, cannonball, soul, thunderBolt;
  std::string stormCloud;            // the storm cloud's picture
  std::string templeStack;           // one stone of a temple stack
};

inline constexpr const char* kResearchRooms[6] = {"homeGood", "homeEvil", "armyGood", "cursesEvil", "labGood", "pitsEvil"};

// `dataDir` is where pictures are looked for (data/art/<picture>.svg); empty skips that check.
ResearchContent LoadResearchContent(const JsonNode& root, const ArtCatalogue& art, const std::filesystem::path& dataDir);
ResearchContent LoadResearchContent(const std::filesystem::path& dataDir, const ArtCatalogue& art);

}  // namespace hs
