// One-line notices (research done, quest done, battle texts, hero unlocks) queued and
// shown one after the other in the HUD's message strip: each for 3 seconds, about one
// second apart.
#pragma once
#include <deque>
#include <string>

#include "core/game_class.h"

namespace hs {

class MessageManager : public Cloneable<MessageManager, GameClass> {
 public:
  std::deque<std::string> messages;  // the queue; the front is shown
  float messageLength = 0;           // seconds the shown message has left
  float coolDownLength = 0;          // seconds before the next may show
  bool messageShown = false;
  static constexpr double delay = 0.1;

  // What the strip shows now (the HUD reads these).
  bool stripVisible = false;
  std::string stripText;

  void RequestNewMessage(const std::string& text) { messages.push_back(text); }
  void Initialize();
  // The prestige reset: the strip hides at once and the queue empties.
  void Reset();
  void ShowMessage();
  void HideMessage();

 private:
  Routine MessageRoutine();
};

}  // namespace hs
