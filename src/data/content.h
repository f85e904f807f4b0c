// The authored content of the game, loaded from data/ and checked at start. A bad file
// stops start-up with one ContentError line naming the file, the JSON path and the fault.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "core/game_manager.h"
#include "data/json_reader.h"

namespace hs {

// data/build.json: the flavour and settings of this build.
struct BuildSettings {
  BuildType buildType = BuildType::googlePlay;
  std::string versionNumber = "1.0";
  SeasonalEvent currentSeasonalEvent = SeasonalEvent::None;
  std::vector<int32_t> killCountTarget{50};
  std::string privacyPolicyLink, facebookLink, twitterLink, crossPromotionLink1, crossPromotionLink2;
};

struct Content {
  std::filesystem::path dataDir;
  BuildSettings build;
};

// Loads every content file below `dataDir`. Throws ContentError on the first fault.
Content LoadContent(const std::filesystem::path& dataDir);
BuildSettings LoadBuildSettings(const JsonNode& root);

}  // namespace hs
