/*
 * Decides whether a conversation may start and remembers that it was played. CompleteConversation
 * saves a mark under SaveKey, HasConversationBeenCompleted reads it back, and
 * HadRequiredConversations asks that of each prerequisite.
 */
#include "progression/conversation.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/save_manager.h"

namespace hs {

// Doesn't look at this conversation's own mark, so one already played still passes; a caller that
// wants no repeats must test HasConversationBeenCompleted too.
bool Conversation::CanStartConverstation() const {
  if (speakers.empty()) return false;
  const EntityManager* em = GetEntityManager();
  if (!em) return false;
  for (EntityID s : speakers) {
    const PlayerEntity* p = em->FindActivePlayerEntityByID(s);
    if (!p || !p->IsUnlocked()) return false;
  }
  if (altSkinRequirement != EntityID::None) {
    const PlayerEntity* hero = em->FindPlayerByEntity(altSkinRequirement);
    if (!hero || hero->GetCurrentSkinNumber() != altSkinNumber) return false;
  }
  return HadRequiredConversations();
}

// True when nothing is required, while a null entry counts as not played and blocks the start.
bool Conversation::HadRequiredConversations() const {
  return std::all_of(requiredConversations.begin(), requiredConversations.end(),
                     [](const Conversation* c) { return c && c->HasConversationBeenCompleted(); });
}

std::string Conversation::SaveKey() const { return "Conversation" + std::string(ConversationName(conversationID)); }

bool Conversation::HasConversationBeenCompleted() const {
  const SaveManager* save = GetSaveManager();
  return save && save->GetSaveData(SaveKey()) == 1;
}

void Conversation::CompleteConversation() const {
  if (SaveManager* save = GetSaveManager()) save->SaveData(SaveKey(), 1);
}

EntityID Conversation::GetSpeaker(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(speakers.size())) return EntityID::None;
  return speakers[static_cast<size_t>(i)];
}

// Bounded by the speech list, whereas GetSpeaker is bounded by the speakers, so lists of different
// lengths are never read past their ends.
std::string Conversation::GetText(int32_t i) const {
  if (i < 0 || i >= GetConversationLength()) return {};
  return speech[static_cast<size_t>(i)];
}

}  // namespace hs
