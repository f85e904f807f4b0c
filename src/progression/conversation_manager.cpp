/*
 * Runs conversations as a timed state machine. A repeating routine shows the current line one
 * second into a four-second cycle; at the end of the cycle it takes up a waiting unlock talk,
 * moves the running conversation on a line, or draws a random one. Hires, bosses and the game
 * refresh change the same shared state, activeConversation and conversationProgress, which the
 * routine reads at its next step. Initialize has to come first, since it fills the draw lists and
 * starts the routine.
 */
#include "progression/conversation_manager.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "platform/engine/random.h"

namespace hs {

// The lists hold pointers, so both managers refer to the same Conversation objects; members not
// named here take their defaults from the header.
ConversationManager::ConversationManager(const ConversationManager& o)
    : Cloneable(o),
      goodConversations(o.goodConversations),
      evilConversations(o.evilConversations),
      mainTextHolder(o.mainTextHolder),
      allConversations(o.allConversations),
      heroUnlockConversations(o.heroUnlockConversations) {}

void ConversationManager::Awake() { mainTextHolder = mainText.position; }

// The refresh handler captures this manager, so it must not outlive it.
void ConversationManager::OnDestroy() { refreshSubscription_.Reset(); }

Conversation* ConversationManager::FindConversation(ConversationID id) const {
  for (Conversation* c : allConversations)
    if (c->conversationID == id) return c;
  return nullptr;
}

Conversation* ConversationManager::FindUnlockConversation(EntityID hero) const {
  for (const auto& [id, c] : heroUnlockConversations)
    if (id == hero) return c;
  return nullptr;
}

Conversation* ConversationManager::FindBossConversation(bool evil, int32_t bossNumber) const {
  if (bossNumber < 1 || bossNumber > 17) return nullptr;
  // Bosses are reached by offset, so each army's ids must stay consecutive in the enum: evil boss
  // 3 is EvilBoss1 + 2.
  const int32_t base = static_cast<int32_t>(evil ? ConversationID::EvilBoss1 : ConversationID::GoodBoss1);
  return FindConversation(static_cast<ConversationID>(base + bossNumber - 1));
}

void ConversationManager::Initialize() {
  if (GameManager* gm = GetGameManager())
    refreshSubscription_ = Subscription(gm->refreshGame, [this] { FinishConversation(); });
  // The draw moves entries in and out of these copies; the authored lists stay whole, so another
  // Initialize starts from the full pools.
  activeGoodConversations = goodConversations;
  activeEvilConversations = evilConversations;
  disallowedGoodConversations.clear();
  disallowedEvilConversations.clear();
  RestartRoutine();
}

void ConversationManager::RestartRoutine() {
  StopRoutine("ConversationRoutine");
  StartRoutine("ConversationRoutine", ConversationRoutine());
}

Routine ConversationManager::ConversationRoutine() {
  for (;;) {
    co_await Wait(1);
    UpdateConversation();
    co_await Wait(3);
    // Tested before the random draw, so a due unlock talk goes first. It also replaces a running
    // conversation, which then ends without CompleteConversation.
    if (canStartUnlock) {
      activeConversation = unlockConversation;
      conversationProgress = 0;
      canStartUnlock = false;
      unlockConversation = nullptr;
    } else {
      CheckForNewMainConversation();
    }
  }
}

Routine ConversationManager::UnlockWaitRoutine() {
  co_await Wait(kUnlockWait);
  waitingForUnlock = false;
  canStartUnlock = true;
}

void ConversationManager::UpdateConversation() {
  if (!activeConversation) return;
  if (conversationProgress < activeConversation->GetConversationLength())
    ProgressConversation();
  else
    FinishConversation();
}

void ConversationManager::CheckForNewMainConversation() {
  // The cooldown runs down away from the main road too, while line progress stands still there and
  // the same line is shown again. From a cooldown of 3, the third check may draw.
  --mainConversationCooldown;
  if (!IsMainLocation()) return;
  if (activeConversation)
    ++conversationProgress;
  else if (!waitingForUnlock && mainConversationCooldown <= 0)
    StartNewMainConversation();
}

void ConversationManager::StartNewMainConversation() {
  StartNewConversation(InVillainMode() ? activeEvilConversations : activeGoodConversations);
}

std::vector<Conversation*>& ConversationManager::RecentFor(const std::vector<Conversation*>& candidates) {
  // Compares addresses, not contents: callers must pass the member list itself, as a copy of the
  // evil list would be paired with the good one.
  return &candidates == &activeEvilConversations ? disallowedEvilConversations : disallowedGoodConversations;
}

void ConversationManager::StartNewConversation(std::vector<Conversation*>& candidates) {
  std::vector<Conversation*> possible;
  for (Conversation* c : candidates)
    if (c->CanStartConverstation()) possible.push_back(c);
  if (possible.empty()) return;
  activeConversation = possible[static_cast<size_t>(random().Range(0, static_cast<int32_t>(possible.size())))];
  conversationProgress = 0;
  AddActiveConversation(candidates, RecentFor(candidates));
}

void ConversationManager::AddActiveConversation(std::vector<Conversation*>& candidates,
                                                std::vector<Conversation*>& recent) {
  if (!activeConversation) return;
  // With five already resting, the oldest returns to the candidates before the new one is added,
  // so the list never grows past five.
  if (static_cast<int32_t>(recent.size()) > kRecentKept - 1) {
    candidates.push_back(recent.front());
    recent.erase(recent.begin());
  }
  candidates.erase(std::remove(candidates.begin(), candidates.end(), activeConversation), candidates.end());
  recent.push_back(activeConversation);
}

Vec2 ConversationManager::SpeakerTextPosition(EntityID speaker) const {
  const float x0 = InVillainMode() ? 40.f : -40.f;
  const EntityManager* em = GetEntityManager();
  const PlayerEntity* p = em ? em->FindActivePlayerEntityByID(speaker) : nullptr;
  if (!p) return {x0 * -2.5f, 150.f};
  // Hero number 5 of the good army has k = 4, giving x = -160 and y = 150 - 1 * 100 = 50; the
  // height repeats every three heroes.
  const int32_t k = p->GetEntityNumber() - 1;
  return {x0 * static_cast<float>(k), 150.f - static_cast<float>(k % 3) * 100.f};
}

void ConversationManager::ProgressConversation() {
  if (!activeConversation) return;
  mainText.position = SpeakerTextPosition(activeConversation->GetSpeaker(conversationProgress));
  mainText.text = activeConversation->GetText(conversationProgress);
  mainText.visible = true;
}

void ConversationManager::FinishConversation() {
  mainText.text.clear();
  mainText.visible = false;
  if (activeConversation) activeConversation->CompleteConversation();
  activeConversation = nullptr;
  conversationProgress = 0;
  mainConversationCooldown = random().Range(3, 6);
  RestartRoutine();
}

void ConversationManager::StartUnlockConversation(Conversation* conversation) {
  if (!conversation) return;
  unlockConversation = conversation;
  waitingForUnlock = true;
  canStartUnlock = false;
  // A second hire during the wait replaces the first talk and starts the eight seconds again.
  StopRoutine("UnlockWaitRoutine");
  StartRoutine("UnlockWaitRoutine", UnlockWaitRoutine());
}

void ConversationManager::StartBossConversation(Conversation* conversation) {
  if (!conversation) return;
  activeConversation = conversation;
  conversationProgress = 0;
  RestartRoutine();
}

}  // namespace hs
