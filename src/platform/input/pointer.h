// The first touch (the mouse in a window, the autoplayer headless), in screen pixels
// with the origin at the top left. The runner feeds it; Engine::Step clears the
// "this frame" flags after each frame.
#pragma once
#include "platform/engine/math.h"

namespace hs {

struct PointerState {
  bool held = false;               // the finger is down
  bool pressedThisFrame = false;   // it went down during this frame
  bool releasedThisFrame = false;  // it went up during this frame
  bool consumedByUi = false;       // the interface took this press; the world ignores it
  Vec2 position;                   // last known position

  void Press(Vec2 at) {
    held = true;
    pressedThisFrame = true;
    position = at;
  }
  void Release(Vec2 at) {
    held = false;
    releasedThisFrame = true;
    position = at;
  }
  void Move(Vec2 at) { position = at; }
  void EndFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
    consumedByUi = false;
  }
};

}  // namespace hs
