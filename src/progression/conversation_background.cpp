/*
 * Plays random background conversations line by line and switches each chatter object on or off by
 * location. A looping routine alternates UpdateConversation, which shows the current line or
 * finishes, with CheckForNewConversation, which moves to the next line or counts down to a new
 * conversation. activeConversation and conversationProgress carry the state between these steps.
 * ChatterPlaces activates the objects, and OnEnable and OnDisable then start and stop the routine.
 */
#include "progression/conversation_background.h"

#include "core/game_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "progression/conversation_manager.h"

namespace hs {

void BackgroundConversationalManager::Awake() {
  // Copied once, so a later change to the conversation manager's placement isn't followed.
  if (const ConversationManager* cm = GetConversationManager()) mainTextHolder = cm->mainTextHolder;
  RestartRoutine();
}

void BackgroundConversationalManager::OnEnable() { RestartRoutine(); }

// Breaks off without marking the conversation as completed. The cooldown is kept and goes on
// counting when the object is enabled again.
void BackgroundConversationalManager::OnDisable() {
  StopRoutine("BackgroundConversationRoutine");
  mainText.text.clear();
  mainText.visible = false;
  activeConversation = -1;
  conversationProgress = 0;
}

void BackgroundConversationalManager::Initialize() { RestartRoutine(); }

void BackgroundConversationalManager::RestartRoutine() {
  // Awake, OnEnable and Initialize can all lead here; stopping the old routine first keeps a
  // single loop, so lines don't advance at double speed.
  StopRoutine("BackgroundConversationRoutine");
  StartRoutine("BackgroundConversationRoutine", ConversationRoutine());
}

Routine BackgroundConversationalManager::ConversationRoutine() {
  for (;;) {
    co_await Wait(1);
    UpdateConversation();
    co_await Wait(3);
    CheckForNewConversation();
  }
}

Conversation* BackgroundConversationalManager::ActiveConversation() const {
  if (activeConversation < 0 || activeConversation >= static_cast<int32_t>(conversations.size())) return nullptr;
  return conversations[static_cast<size_t>(activeConversation)];
}

void BackgroundConversationalManager::StartConversation() {
  if (conversations.empty()) return;
  activeConversation = random().Range(0, static_cast<int32_t>(conversations.size()));
  conversationProgress = 0;
}

void BackgroundConversationalManager::UpdateConversation() {
  const Conversation* c = ActiveConversation();
  if (!c) return;
  // Progress equal to the length means the last line has had its time: with 2 lines, 0 and 1 are
  // shown and 2 finishes.
  if (conversationProgress < c->GetConversationLength())
    ProgressConversation();
  else
    FinishConversation();
}

Vec2 BackgroundConversationalManager::OffsetFor(EntityID speaker) const {
  Vec2 at{0, 0};
  // Has no early exit, so a later entry for the same speaker overrides an earlier one; entries
  // without a partner in the other list are ignored.
  for (size_t i = 0; i < entityIDs.size() && i < positionOffsets.size(); ++i)
    if (entityIDs[i] == speaker) at = positionOffsets[i];
  return at;
}

void BackgroundConversationalManager::ProgressConversation() {
  const Conversation* c = ActiveConversation();
  if (!c) return;
  mainText.position = OffsetFor(c->GetSpeaker(conversationProgress));
  mainText.text = c->GetText(conversationProgress);
  mainText.visible = true;
}

void BackgroundConversationalManager::FinishConversation() {
  mainText.text.clear();
  mainText.visible = false;
  // Must run before the index is reset, since ActiveConversation depends on it.
  if (const Conversation* c = ActiveConversation()) c->CompleteConversation();
  activeConversation = -1;
  conversationProgress = 0;
  // Counted in passes of the loop, not seconds: a value of 3 means roughly 12 seconds of silence.
  conversationCooldown = random().Range(3, 6);
  RestartRoutine();
}

void BackgroundConversationalManager::CheckForNewConversation() {
  --conversationCooldown;
  if (ActiveConversation())
    ++conversationProgress;
  else if (conversationCooldown <= 0)
    StartConversation();
}

// --- ChatterPlaces. ---

void ChatterPlaces::Start() {
  if (GameManager* gm = GetGameManager()) refreshSubscription_ = Subscription(gm->refreshGame, [this] { Apply(); });
  Apply();
}

// The subscribed callback captures this object, so it has to be dropped before the object goes
// away.
void ChatterPlaces::OnDestroy() { refreshSubscription_.Reset(); }

void ChatterPlaces::Apply() {
  const Location* here = GetLocation();
  const LocationID at = here ? here->locationID : LocationID::None;
  for (BackgroundConversationalManager* c : chatter)
    if (c) {
      // Chatter without a place is on everywhere; when the army has no location, only that chatter
      // stays on.
      const bool on = c->place == LocationID::None || c->place == at;
      // Acts only on a change, so a refresh in the same place doesn't disturb a conversation under
      // way.
      if (c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
    }
}

}  // namespace hs
