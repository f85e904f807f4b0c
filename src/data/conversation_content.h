// data/conversations.json: the random road conversations of each army, the hero unlock
// conversations and the bosses' conversations.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "data/json_reader.h"
#include "journey/location_id.h"
#include "platform/engine/math.h"
#include "progression/conversation_id.h"

namespace hs {

struct ConversationRecord {
  ConversationID id = ConversationID::MainConvo1;
  std::vector<EntityID> speakers;   // parallel to speech; None = the boss (not on the road)
  std::vector<std::string> speech;
  std::vector<ConversationID> required;  // conversations that must have been played first
  EntityID altSkinHero = EntityID::None;  // None: no look condition
  int32_t altSkinNumber = 0;
  EntityID hero = EntityID::None;   // unlock conversations: the hero whose hiring starts it
};

// The chatter of one place (a castle room): its own conversations, picked at random, each
// line placed at its speaker's offset (canvas units) from a point of the room (world units).
struct BackgroundChatterRecord {
  LocationID place = LocationID::None;
  Vec2 at;                                 // where the talk stands in the room
  std::vector<EntityID> speakers;          // parallel to offsets
  std::vector<Vec2> offsets;
  std::vector<ConversationRecord> conversations;
};

struct ConversationContent {
  std::vector<ConversationRecord> good, evil;  // the random road pools
  std::vector<ConversationRecord> unlock;      // one per hero, Unlock... members
  std::vector<ConversationRecord> boss;        // GoodBoss n / EvilBoss n
  std::vector<BackgroundChatterRecord> background;  // optional "background" list
};

ConversationContent LoadConversationContent(const JsonNode& root);
ConversationContent LoadConversationContent(const std::filesystem::path& dataDir);

}  // namespace hs
