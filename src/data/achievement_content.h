// The achievements (data/achievements.json): per achievement its kind, the goal and gem
// reward of every tier, the thing its description names and the game-service ids of
// its tiers. Three lists: the Good army's, the Evil army's and those both share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "data/json_reader.h"
#include "journey/location_id.h"
#include "progression/achievement_id.h"

namespace hs {

struct AchievementRecord {
  AchievementID id = AchievementID::None;
  AchievementType type = AchievementType::None;
  std::vector<double> goals;            // goal of tier 1, 2, ...
  std::vector<int32_t> rewards;         // gems of tier 1, 2, ...
  EntityID entityID = EntityID::None;   // the hero a level achievement names
  int32_t researchID = 0;               // the research line or spell it names
  LocationID locationID = LocationID::None;
  std::string targetName;               // display name of the research line, spell or place
  std::vector<std::string> playServicesIds;  // game-service id of each tier
};

struct AchievementContent {
  std::vector<AchievementRecord> good, evil, shared;
};

AchievementContent LoadAchievementContent(const JsonNode& root);

}  // namespace hs
