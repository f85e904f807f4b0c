/*
 * A single endless routine, stepping every 0.1 seconds, shows the queue's front and pops it only
 * when the strip hides, so new requests can join behind it meanwhile.
 */
#include "progression/message_manager.h"

namespace hs {

void MessageManager::Initialize() {
  StopRoutine("MessageRoutine");
  StartRoutine("MessageRoutine", MessageRoutine());
}

void MessageManager::Reset() {
  HideMessage();
  messages.clear();
  messageShown = false;
  messageLength = 0;
  coolDownLength = 0;
}

void MessageManager::ShowMessage() {
  if (messages.empty()) return;
  stripText = messages.front();
  stripVisible = true;
}

void MessageManager::HideMessage() { stripVisible = false; }

Routine MessageManager::MessageRoutine() {
  for (;;) {
    if (coolDownLength <= 0 && !messages.empty()) {
      messageShown = true;
      messageLength = 3;
      coolDownLength = 1;
      ShowMessage();
    }
    co_await Wait(delay);
    // The cooldown waits in the else branch until messageLength has dropped below zero, so the gap
    // starts after hiding, not during display.
    if (messageLength >= 0) {
      messageLength -= 0.1f;
      if (messageLength <= 0 && messageShown) {
        messageShown = false;
        HideMessage();
        if (!messages.empty()) messages.pop_front();
      }
    } else if (coolDownLength >= 0) {
      coolDownLength -= 0.1f;
    }
  }
}

}  // namespace hs
