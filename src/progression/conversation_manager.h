// The road conversations: now and then a random conversation among the heroes present
// on the main road, a hero's own conversation shortly after it is hired, and a boss's
// conversation when the army reaches it. Lines are shown one at a time in the speech text,
// placed over the speaking hero, each for about four seconds.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "combat/entity_types.h"
#include "core/game_class.h"
#include "platform/engine/event.h"
#include "progression/conversation.h"

namespace hs {

class ConversationManager : public Cloneable<ConversationManager, GameClass> {
 public:
  ConversationManager() = default;
  // A copy keeps the authored lists and starts idle.
  ConversationManager(const ConversationManager& o);

  // --- Authored when the scene is built. ---
  std::vector<Conversation*> goodConversations;  // the random road pool of each army
  std::vector<Conversation*> evilConversations;
  // --- Run state. ---
  std::vector<Conversation*> activeGoodConversations;  // candidates of the draw
  std::vector<Conversation*> activeEvilConversations;
  std::vector<Conversation*> disallowedGoodConversations;  // the most recent, oldest first
  std::vector<Conversation*> disallowedEvilConversations;
  SpeechText mainText;              // the speech text as shown now
  Vec2 mainTextHolder{0, 0};        // its placement when the manager was created
  Conversation* activeConversation = nullptr;
  Conversation* unlockConversation = nullptr;
  int32_t conversationProgress = 0;
  int32_t mainConversationCooldown = 0;
  bool waitingForUnlock = false;
  bool canStartUnlock = false;

  // --- Lookup of the scene's other conversations (authored with the scene). ---
  std::vector<Conversation*> allConversations;                       // every conversation built
  std::vector<std::pair<EntityID, Conversation*>> heroUnlockConversations;  // hero -> its talk
  Conversation* FindConversation(ConversationID id) const;
  Conversation* FindUnlockConversation(EntityID hero) const;
  // The talk of an army's boss number n (1 to 17): GoodBoss n or EvilBoss n.
  Conversation* FindBossConversation(bool evil, int32_t bossNumber) const;

  void Awake() override;
  void OnDestroy() override;

  // Start-up: listens to the game refresh, fills the candidate lists, starts the routine.
  void Initialize();

  void StartNewMainConversation();
  void StartNewConversation(std::vector<Conversation*>& candidates);
  void AddActiveConversation(std::vector<Conversation*>& candidates, std::vector<Conversation*>& recent);
  void UpdateConversation();
  void ProgressConversation();
  void CheckForNewMainConversation();
  // Empties the text, marks the running conversation played, waits 3 to 5 cycles before the
  // next random one and restarts the routine.
  void FinishConversation();
  // A hero was hired on the main road: its conversation plays once 8 s have passed.
  void StartUnlockConversation(Conversation* conversation);
  // The army reached a boss: its conversation starts at once.
  void StartBossConversation(Conversation* conversation);

  // Where line placement puts a speaker's text (x0 = 40 villain, -40 hero).
  Vec2 SpeakerTextPosition(EntityID speaker) const;

  static constexpr int32_t kRecentKept = 5;  // the last five drawn sit out the draw
  static constexpr double kUnlockWait = 8;

 private:
  Routine ConversationRoutine();
  Routine UnlockWaitRoutine();
  void RestartRoutine();
  std::vector<Conversation*>& RecentFor(const std::vector<Conversation*>& candidates);

  Subscription refreshSubscription_;
};

}  // namespace hs
