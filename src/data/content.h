// The authored content of the game, loaded from data/ and checked at start. A bad file
// stops start-up with one ContentError line naming the file, the JSON path and the fault.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "core/game_manager.h"
#include "data/achievement_content.h"
#include "data/art_catalogue.h"
#include "data/bundle_content.h"
#include "data/enemy_content.h"
#include "data/hero_content.h"
#include "data/cheat_content.h"
#include "data/event_content.h"
#include "data/item_content.h"
#include "data/conversation_content.h"
#include "data/json_reader.h"
#include "data/location_content.h"
#include "data/perk_content.h"
#include "data/research_content.h"
#include "data/seasonal_content.h"

namespace hs {

// data/build.json: the flavour and settings of this build.
struct BuildSettings {
  BuildType buildType = BuildType::googlePlay;
  std::string versionNumber = "1.0";
  SeasonalEvent currentSeasonalEvent = SeasonalEvent::None;
  std::vector<int32_t> killCountTarget{50};
  std::string privacyPolicyLink, facebookLink, twitterLink, crossPromotionLink1, crossPromotionLink2;
  std::string rateLink;  // the store page the rating request opens
  // ItemID member name of the gold-doubling item; empty = the build has none.
  std::string goldenDevilItem;
  // "host[:port]" of the network time server the game asks.
  std::string timeServer = "pool.ntp.org";
};

struct Content {
  std::filesystem::path dataDir;
  BuildSettings build;
  ArtCatalogue art;                 // data/art/catalogue.json
  HeroContent heroes;               // data/heroes.json
  AchievementContent achievements;  // data/achievements.json
  LocationContent locations;        // data/locations.json
  PerkContent perks;                // data/perks.json
  ConversationContent conversations;  // data/conversations.json
  EnemyContent enemies;             // data/enemies.json
  ResearchContent research;         // data/research.json
  ItemContent items;                // data/items.json
  EventContent events;              // data/events.json
  std::vector<CheatRecord> cheats;  // data/cheats.json
  SeasonalContent seasonal;         // data/seasonal.json
  BundleContent bundles;            // data/bundles.json
};

// Loads every content file below `dataDir`. Throws ContentError on the first fault.
Content LoadContent(const std::filesystem::path& dataDir);
BuildSettings LoadBuildSettings(const JsonNode& root);

}  // namespace hs
