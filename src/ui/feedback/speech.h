// Conversation lines on the screen: the road's speech text over the speaking hero (placed
// as the conversation manager says, from a holder over the main character's head) and the
// background chatter of scene objects, each placed at its speaker's offset from the
// object. Both are read on each drawn frame from what the conversations show now (an
// undrawn frame, see Engine::DrawsFrames, leaves them as they are).
#pragma once
#include <string>
#include <vector>

#include "core/game_class.h"

namespace hs {

class UiText;
class UiImage;
class BackgroundConversationalManager;
struct SpeechText;

class SpeechBubbles : public Cloneable<SpeechBubbles, GameClass> {
 public:
  struct Bubble {
    GameObject* root = nullptr;
    UiImage* backing = nullptr;
    UiText* text = nullptr;
  };
  Bubble road;                        // the road's speech text
  std::vector<Bubble> chatter;        // one per background object, in scene order
  static constexpr float kFontSize = 28;
  // The holder stands this many canvas units below the top of the main character's head,
  // so that the first speaker's line (150 up) sits just over that head.
  static constexpr float kHolderBelowHead = 110;

  void LateUpdate() override;
  // The canvas point the road's line placement starts from (over the main character).
  bool RoadHolder(Vec2& out) const;

 private:
  Bubble MakeBubble(const char* name);
  // The scene's chatter objects, looked up once (they are built with the scene).
  std::vector<BackgroundConversationalManager*> talkers_;
  bool talkersFound_ = false;
  void Draw(Bubble& bubble, const SpeechText& speech, Vec2 at, bool shown);
};

}  // namespace hs
