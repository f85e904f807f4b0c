// data/conversations.json: the random road conversations of each army, the hero unlock
// conversations and the bosses' conversations.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "data/json_reader.h"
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

struct ConversationContent {
  std::vector<ConversationRecord> good, evil;  // the random road pools
  std::vector<ConversationRecord> unlock;      // one per hero, Unlock... members
  std::vector<ConversationRecord> boss;        // GoodBoss n / EvilBoss n
};

ConversationContent LoadConversationContent(const JsonNode& root);
ConversationContent LoadConversationContent(const std::filesystem::path& dataDir);

}  // namespace hs
