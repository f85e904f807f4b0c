// One scripted exchange between heroes: line i is said by speakers[i]. A conversation is
// remembered once it has been played to its end, so that later ones can require it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "core/game_class.h"
#include "platform/engine/math.h"
#include "progression/conversation_id.h"

namespace hs {

// What the speech text shows now: the HUD draws it, tests read it.
struct SpeechText {
  std::string text;
  Vec2 position{0, 0};
  bool visible = false;
};

class Conversation : public Cloneable<Conversation, GameClass> {
 public:
  ConversationID conversationID = ConversationID::MainConvo1;
  std::vector<EntityID> speakers;
  std::vector<std::string> speech;
  std::vector<Conversation*> requiredConversations;  // all must have been played first
  EntityID altSkinRequirement = EntityID::None;      // None: no look condition
  int32_t altSkinNumber = 0;

  // Every speaker stands on the road and is hired, the look condition holds and every
  // required conversation has been played. False without speakers.
  bool CanStartConverstation() const;
  bool HadRequiredConversations() const;
  bool HasConversationBeenCompleted() const;
  // Saves the mark "Conversation" + member name = 1.
  void CompleteConversation() const;

  // The speaker and text of line i (None and "" outside the lines).
  EntityID GetSpeaker(int32_t i) const;
  std::string GetText(int32_t i) const;
  int32_t GetConversationLength() const { return static_cast<int32_t>(speech.size()); }

  // "Conversation" + member name.
  std::string SaveKey() const;
};

}  // namespace hs
