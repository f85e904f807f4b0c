// A place of an army: the road, home, the buildings, the battlefield.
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
  Vec3 startPosition{3, 0, 0};  // where the primary hero stands on arrival
  int32_t achievementID = 0;    // achievement completed when the place unlocks
  int32_t locationDistance = 0; // metres at which the place opens; 0 = opened otherwise
  std::string locationClip;     // music of the place
  Location* secondLocation = nullptr;  // a place that opens together with this one
};

}  // namespace hs
