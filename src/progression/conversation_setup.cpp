/*
 * Turns conversation records into scene objects and hands them to the manager's lists. A shared
 * lambda creates each conversation, and background chatter reuses it, collecting its results from
 * the end of allConversations. Requirements are linked in a last pass. It has to run before the
 * manager's Initialize, which copies the good and evil pools.
 */
#include "progression/conversation_setup.h"

#include "progression/conversation_background.h"

namespace hs {

void BuildConversations(Scene& scene, const ConversationContent& content, ConversationManager& manager) {
  GameObject* parent = scene.CreateObject("Conversations");
  // Pairs each conversation with its record for the linking pass; the record pointers hold because
  // content is not changed during the call.
  std::vector<std::pair<Conversation*, const ConversationRecord*>> built;
  auto build = [&](const std::vector<ConversationRecord>& records, std::vector<Conversation*>* into) {
    for (const ConversationRecord& r : records) {
      auto* c = scene.CreateObject(std::string(ConversationName(r.id)), parent)->AddComponent<Conversation>();
      c->conversationID = r.id;
      c->speakers = r.speakers;
      c->speech = r.speech;
      c->altSkinRequirement = r.altSkinHero;
      c->altSkinNumber = r.altSkinNumber;
      // Unlock, boss and chatter talks pass null here, which keeps them out of the random pools.
      if (into) into->push_back(c);
      if (r.hero != EntityID::None) manager.heroUnlockConversations.emplace_back(r.hero, c);
      manager.allConversations.push_back(c);
      built.emplace_back(c, &r);
    }
  };
  build(content.good, &manager.goodConversations);
  build(content.evil, &manager.evilConversations);
  build(content.unlock, nullptr);
  build(content.boss, nullptr);
  // Each place's chatter stands in its room, in play only while the army is there.
  if (!content.background.empty()) {
    GameObject* holder = scene.CreateObject("BackgroundChatter");
    auto* places = holder->AddComponent<ChatterPlaces>();
    for (const BackgroundChatterRecord& b : content.background) {
      GameObject* o = scene.CreateObject("Chatter:" + std::string(LocationName(b.place)), holder);
      o->transform.localPosition = {b.at.x, b.at.y, 0};
      o->SetActive(false);
      auto* talk = o->AddComponent<BackgroundConversationalManager>();
      talk->place = b.place;
      talk->entityIDs = b.speakers;
      talk->positionOffsets = b.offsets;
      // The lambda appends to allConversations, so everything from this index on belongs to the
      // current place: with 40 entries before and 3 records, indexes 40 to 42.
      const size_t first = manager.allConversations.size();
      build(b.conversations, nullptr);
      for (size_t i = first; i < manager.allConversations.size(); ++i)
        talk->conversations.push_back(manager.allConversations[i]);
      places->chatter.push_back(talk);
    }
  }
  // Requirements may point forward in the file: linked once everything exists.
  for (auto& [c, r] : built)
    for (ConversationID id : r->required)
      if (Conversation* req = manager.FindConversation(id)) c->requiredConversations.push_back(req);
}

}  // namespace hs
