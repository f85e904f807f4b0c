// A place of an army: the road, home, the buildings, the battlefield. Its saved flags are
// "<LocationID>Unlocked" (open) and "<LocationID>Pressed" (visited since opened).
#pragma once
#include <string>

#include "core/game_class.h"
#include "journey/location_id.h"
#include "platform/engine/math.h"

namespace hs {

class Location : public Cloneable<Location, GameClass> {
 public:
  LocationID locationID = LocationID::None;
  std::string locationName;     // name on the travel map
  std::string sky;              // sky picture shown there
  std::string background;       // scenery of the place (off the road)
  Vec3 startPosition{3, 0, 0};  // where the primary hero stands on arrival
  int32_t achievementID = 0;    // achievement completed when the place unlocks
  int32_t locationDistance = 0; // metres at which the place opens; 0 = opened otherwise
  std::string locationClip;     // music of the place
  Location* secondLocation = nullptr;  // a place that opens together with this one

  bool IsBattlefield() const {
    return locationID == LocationID::GoodBattle || locationID == LocationID::EvilBattle;
  }
  bool IsEvil() const { return static_cast<int32_t>(locationID) >= 20; }
  // The battle distance for a battlefield, else locationDistance.
  int32_t GetLocationDistance() const;
  bool IsLocationUnlocked() const;
  bool IsLocationPressed() const;
  void UnlockLocation();
  void LockLocation();
  void PressLocation();
  void UnPressLocation();
  // Completes the place's achievement when it is open.
  void CheckAchievement();
};

}  // namespace hs
