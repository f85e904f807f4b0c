// A started game with a conversation manager wired into the game manager, and helpers to
// author conversations and hire heroes for a test.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/level_manager.h"
#include "progression/conversation.h"
#include "progression/conversation_manager.h"
#include "support/game_fixture.h"

namespace hs::test {

class ConversationFixture : public GameFixture {
 protected:
  ConversationManager* cm = nullptr;
  EntityManager* em = nullptr;

  void SetUp() override {
    StartGame();
    Frames(1);
    em = gm().entityManager;
    cm = scene().CreateObject("ConversationManager")->AddComponent<ConversationManager>();
    gm().conversationManager = cm;
  }

  Scene& scene() { return game->engine().scene(); }

  Conversation* Make(ConversationID id, std::vector<std::pair<EntityID, std::string>> lines) {
    auto* c = scene().CreateObject(std::string(ConversationName(id)))->AddComponent<Conversation>();
    c->conversationID = id;
    for (auto& [speaker, text] : lines) {
      c->speakers.push_back(speaker);
      c->speech.push_back(text);
    }
    return c;
  }
  // A two-line conversation of the main hero of the army in play (always on the road).
  Conversation* MainOnly(ConversationID id, bool evil = false) {
    const EntityID main = evil ? EntityID::EvilMain : EntityID::GoodMain;
    return Make(id, {{main, std::string(ConversationName(id)) + " a"}, {main, std::string(ConversationName(id)) + " b"}});
  }

  void Hire(EntityID id) { save().SaveData(std::string(EntityName(id)) + "Unlocked", 1); }
  void EnterVillainMode() {
    save().SaveData("VillainMode", 1);
    gm().levelManager->SetMainLocation();
    gm().RaiseRefreshGame();
  }
  void Run(double seconds) { game->RunFor(seconds); }
};

}  // namespace hs::test
