// The achievements of both armies: the three lists (the Good army's, the Evil army's and
// those shared by both), the reports that complete tiers, and the per-army counts of
// completed and unclaimed tiers that the HUD shows.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_class.h"
#include "progression/achievement.h"

namespace hs {

struct AchievementContent;

class AchievementManager : public Cloneable<AchievementManager, GameClass> {
 public:
  AchievementManager() = default;
  AchievementManager(const AchievementManager& o);

  // Builds the three lists from the content.
  void Configure(const AchievementContent& content);

  std::vector<Achievement*> goodAchievements;
  std::vector<Achievement*> evilAchievements;
  std::vector<Achievement*> allAchievements;  // shared by both armies
  std::vector<Achievement*> sortedAchievements;  // the tab's display order
  int32_t numberOfCompletedGoodAchievements = 0;
  int32_t numberOfCompletedEvilAchievements = 0;
  int32_t numberOfUnclaimedGoodAchievements = 0;
  int32_t numberOfUnclaimedEvilAchievements = 0;

  void Initialize() {}
  // A measured amount under an achievement's ID: completes the current tier when it
  // reaches its goal (one tier at a time), then recounts. Unknown IDs are ignored.
  void CompleteAchievement(AchievementID achievementID, double amount);
  Achievement* FindAchievementByID(AchievementID id) const;
  // Asks every reporter to report again (heroes, journey, counters), then recounts.
  void CheckAchievements();
  void CalculateNumberOfAchievements();
  int32_t GetNumberOfCompletedAchievements() const;
  int32_t GetNumberOfUnclaimedAchievements() const;
  // The shared list followed by the army in play's, then CheckAchievements().
  void SortList();
  Achievement* GetAchievementByOrder(int32_t number) const;
  // The tab's button: claims the tier's gems, then checks again (a next tier may complete
  // at once).
  void ClaimAchievement(Achievement* achievement);

 private:
  std::vector<std::shared_ptr<Achievement>> owned_;
};

}  // namespace hs
