// Background chatter of a scene object (a castle room, a camp): its own conversations,
// picked at random without conditions, each line placed at the offset given for its
// speaker. The same rhythm as the road conversations: a line about every four seconds.
#pragma once
#include <cstdint>
#include <vector>

#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "journey/location_id.h"
#include "progression/conversation.h"

namespace hs {

class BackgroundConversationalManager : public Cloneable<BackgroundConversationalManager, GameClass> {
 public:
  std::vector<Conversation*> conversations;
  std::vector<EntityID> entityIDs;      // entry i places the text of speaker entityIDs[i]
  std::vector<Vec2> positionOffsets;    // ... at positionOffsets[i]
  SpeechText mainText;                  // what this object's speech text shows now
  Vec2 mainTextHolder{0, 0};            // the road speech text's placement when created
  int32_t activeConversation = -1;      // index into conversations; -1 = none
  int32_t conversationProgress = 0;
  int32_t conversationCooldown = 0;
  LocationID place = LocationID::None;  // the room it talks in (None: wherever it stands)

  void Awake() override;
  // Talk starts afresh each time the room comes into play; leaving it ends the line shown.
  void OnEnable() override;
  void OnDisable() override;
  // Restarts the chatter.
  void Initialize();

  Conversation* ActiveConversation() const;
  void StartConversation();
  void UpdateConversation();
  void ProgressConversation();
  void FinishConversation();
  void CheckForNewConversation();
  // The offset of the last entry for `speaker`; (0, 0) when it has none.
  Vec2 OffsetFor(EntityID speaker) const;

 private:
  Routine ConversationRoutine();
  void RestartRoutine();
};

// Keeps each place's chatter in play only while the army stands in that place.
class ChatterPlaces : public Cloneable<ChatterPlaces, GameClass> {
 public:
  std::vector<BackgroundConversationalManager*> chatter;

  void Start() override;
  void OnDestroy() override;
  void Apply();

 private:
  HeldSubscription refreshSubscription_;
};

}  // namespace hs
