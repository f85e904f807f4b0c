/*
 * Keeps a place's open and visited flags in the save rather than in the object, and marks the
 * shown places stale when they change.
 */
#include "journey/location.h"

#include "core/game_manager.h"

#include <string>

#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "progression/achievement_manager.h"

namespace hs {
namespace {
std::string Key(LocationID id, const char* suffix) { return std::string(LocationName(id)) + suffix; }
}  // namespace

int32_t Location::GetLocationDistance() const {
  // Without a level manager a battlefield falls back to its own locationDistance.
  if (IsBattlefield())
    if (const LevelManager* lm = GetLevelManager()) return lm->GetBattleDistance();
  return locationDistance;
}

bool Location::IsLocationUnlocked() const { return GetSaveManager()->GetSaveData(Key(locationID, "Unlocked")) == 1; }
bool Location::IsLocationPressed() const { return GetSaveManager()->GetSaveData(Key(locationID, "Pressed")) == 1; }

namespace {
// The map and the menu show which places are open and which were visited.
void PlacesShownStale() {
  if (Notices* n = GameClass::GetNotices()) n->MarkStale(Shown::Location);
}
}  // namespace

void Location::UnlockLocation() {
  GetSaveManager()->SaveData(Key(locationID, "Unlocked"), 1);
  PlacesShownStale();
  // Must follow the save above, because CheckAchievement reads the unlocked flag back and does
  // nothing while it is not 1.
  CheckAchievement();
}

void Location::LockLocation() {
  GetSaveManager()->SaveData(Key(locationID, "Unlocked"), 0);
  // A locked place also loses its visited mark, so it counts as unvisited when it opens again.
  // This call marks the display stale too.
  UnPressLocation();
}

void Location::PressLocation() {
  GetSaveManager()->SaveData(Key(locationID, "Pressed"), 1);
  PlacesShownStale();
}
void Location::UnPressLocation() {
  GetSaveManager()->SaveData(Key(locationID, "Pressed"), 0);
  PlacesShownStale();
}

void Location::CheckAchievement() {
  if (!IsLocationUnlocked() || achievementID == 0) return;
  if (AchievementManager* a = GetAchievementManager()) a->CompleteAchievement(static_cast<AchievementID>(achievementID), 1);
}

}  // namespace hs
