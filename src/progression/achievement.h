// One achievement: a list of goals, one per tier, with a gem reward per tier. A report
// that reaches the current tier's goal completes the tier (and unlocks the platform
// achievement of that tier); claiming pays the gems and opens the next tier. A completed
// tier that is not yet claimed blocks further reports.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "journey/location_id.h"
#include "platform/store/preference_store.h"
#include "progression/achievement_id.h"

namespace hs {

struct AchievementRecord;

class Achievement {
 public:
  Achievement() = default;
  explicit Achievement(const AchievementRecord& record);

  AchievementID achievementID = AchievementID::None;
  std::vector<int32_t> rewardAmount;   // gems of tier 1, 2, ...
  std::vector<double> goals;           // goal of tier 1, 2, ...
  AchievementType achievementType = AchievementType::None;
  EntityID entityID = EntityID::None;  // the hero, research line or location the text names
  int32_t researchID = 0;
  LocationID locationID = LocationID::None;
  std::string targetName;              // display name of that research line, spell or place
  std::vector<std::string> playServicesString;  // platform id of each tier

  // The current tier T = saved "Level" + 1.
  int32_t GetAchievementLevel() const;
  void SetAchievementLevel(int32_t k);
  bool CheckAchievementGoal(double amount) const;
  bool IsAchievementCompleted() const;
  bool IsAchievementClaimed() const;  // every tier claimed, or the current one
  bool IsAchievementMaxed() const;
  int32_t GetRewardAmount() const;
  void CompleteAchievement();
  void ClaimAchievement();
  std::string GetDesc() const;

  std::string Key(std::string_view suffix) const;

 private:
  // The three saved values of the current id, read through handles: the achievement list
  // is read whole whenever its panel or the HUD's badge is refreshed.
  enum Slot { kLevel, kCompleted, kClaimed };
  int32_t Saved(Slot slot) const;
  mutable AchievementID keyedFor_ = AchievementID::None;  // the id the handles were built for
  mutable std::array<PrefKey, 3> keys_;
};

}  // namespace hs
