// The heroes of both armies (data/heroes.json): identity, creature attributes, damage,
// prices, ranks and alternative looks, in line-up order (element 0 is the main hero).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "data/json_reader.h"
#include "journey/bonus_id.h"
#include "progression/achievement_id.h"

namespace hs {

struct ArtCatalogue;

// One rank. Entry 0 of a hero's ranks is the unranked state and grants nothing.
struct RankRecord {
  BonusID bonus = BonusID::None;
  double amount = 0;      // bonus amount (percent for most bonuses)
  double goldCost = 0;    // gold price of taking this rank
  int32_t level = 0;      // level the hero must show (stored level + 1)
  std::string desc;       // one line of the rank list
};

// One look of a hero. Entry 0 is the hero's default look.
struct AltSkinRecord {
  std::string name;
  std::string desc;
  float bonusDamage = 0;  // percent added to the hero's damage while worn
  std::string look;       // art look id; empty = the hero's own look
};

struct HeroRecord {
  EntityID id = EntityID::None;
  std::string name;        // display name
  std::string look;        // art look id of the default rig
  bool main = false;
  bool purchased = true;   // false: a premium hero, bought with gems
  CreatureGender gender = CreatureGender::None;
  CreatureRace race = CreatureRace::None;
  CreatureRole role = CreatureRole::None;
  CreatureClass creatureClass = CreatureClass::None;
  WeaponType weaponType = WeaponType::None;
  double baseDamage = 0;   // damage per hit at level 0
  float attackSpeed = 1;   // seconds between two attacks
  double hirePrice = 0;    // gold price of hiring; base of the level price
  int32_t gemPrice = 0;    // gem price of hiring with gems
  std::string playerClass;
  std::string desc;
  std::string unlockMessage1, unlockMessage2;
  AchievementID levelAchievement = AchievementID::None;
  std::vector<RankRecord> ranks;
  std::vector<AltSkinRecord> altSkins;
};

struct HeroContent {
  std::vector<HeroRecord> good;
  std::vector<HeroRecord> evil;
};

// Reads and checks the hero lists; looks must exist in `art`.
HeroContent LoadHeroContent(const JsonNode& root, const ArtCatalogue& art);

}  // namespace hs
