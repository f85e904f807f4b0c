// The road's enemies (data/enemies.json): the looks each army meets with their creature
// attributes and the distance they appear from, the bosses of each army in boss order,
// the two towers, the quest givers, the sheep look and the enemy template's numbers.
#pragma once
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "data/art_catalogue.h"
#include "data/json_reader.h"

namespace hs {

struct EnemyLookRecord {
  std::string look;                 // art catalogue look id
  EnemyID enemyID = EnemyID::None;
  int32_t minDistance = 0;          // metres from which the look appears
  CreatureRace race = CreatureRace::None;
  CreatureGender gender = CreatureGender::None;
  CreatureRole role = CreatureRole::None;
};

struct BossRecord {
  std::string look;
  std::string name;                 // display name
  int32_t conversation = 0;         // conversation id; 0 = none
};

struct ProjectileRecord {
  std::string picture;
  bool curved = true;
  float lifeTime = 1, fadeTime = 1, speed = 2, rotateSpeed = 0;
  bool attachOnCollide = false, destroyOnCollide = false;
};

struct EnemyContent {
  float deathTime = 5;              // seconds a body stays before fading
  float moveSpeed = 1.5f;           // own walking speed of ordinary enemies
  std::vector<EnemyLookRecord> good, evil;
  std::vector<BossRecord> goodBosses, evilBosses;
  std::string goodTower, evilTower, goodQuestGiver, evilQuestGiver, sheep;
  std::string goodAdviser, evilAdviser;  // the dialog's advisers (the genie and the devil)
  std::string coinPicture, gemPicture, heartPicture, skullPicture;  // the pickups
  std::string goldBagPicture, bombPicture;  // the flying bag and bomb
  std::string goodMascot, evilMascot;       // the pets' looks
  ProjectileRecord fireball;        // the fireball spell's missile
};

// "GoodBasic3" -> 3, "EvilBasic12" -> 62, "QuestGiver", "Tower"; nullopt otherwise.
std::optional<EnemyID> ParseEnemyID(std::string_view name);

// Checks every look against the catalogue, at least one look per army from 0 m, and
// Good / Evil kinds on the right road.
EnemyContent LoadEnemyContent(const JsonNode& root, const ArtCatalogue& art);

}  // namespace hs
