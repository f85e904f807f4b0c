// data/locations.json: the places of both armies.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/json_reader.h"
#include "journey/location_id.h"
#include "platform/engine/math.h"

namespace hs {

struct LocationRecord {
  LocationID id = LocationID::None;
  std::string name;
  int32_t distance = 0;
  std::optional<LocationID> second;
  std::string music;
  std::string background;
  std::string sky;
  Vec3 start{3, 0, 0};
  int32_t achievement = 0;
};

struct LocationContent {
  std::vector<LocationRecord> good, evil;
};

// Every id of an army exactly once, Good ids in the Good list and Evil ids in the Evil
// one, second locations of the same army, distances not negative.
LocationContent LoadLocationContent(const JsonNode& root);
LocationContent LoadLocationContent(const std::filesystem::path& dataDir);

}  // namespace hs
