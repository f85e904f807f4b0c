// A button: a widget that takes presses. Put it on an object with a UiImage (its look)
// and usually a child UiText. Presses reach it through hit testing (ui_input.h): the
// press goes down on it, the click fires when the finger is lifted over it again.
#pragma once
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class UiButton : public Cloneable<UiButton> {
 public:
  UiButton() = default;
  // A copy takes the settings; its events start without subscribers, and not held.
  UiButton(const UiButton& o)
      : Cloneable<UiButton>(o),
        interactable(o.interactable),
        normalTint(o.normalTint),
        pressedTint(o.pressedTint),
        disabledTint(o.disabledTint) {}

  bool interactable = true;  // false: presses are taken but nothing fires; drawn disabled
  // Multiplied into the colour of the UiImage on the same object.
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  Event<> onClick;        // pressed and released over the button, while interactable
  Event<> onPointerDown;  // the press went down on it, while interactable
  Event<> onPointerUp;    // the press that went down on it ended (anywhere)

  // The finger went down on this button and is still down.
  bool IsHeld() const { return held_; }
  Color CurrentTint() const { return !interactable ? disabledTint : held_ ? pressedTint : normalTint; }

  void OnDisable() override { held_ = false; }

 private:
  friend struct UiInputAccess;
  bool held_ = false;  // set by the interface's pointer handling
};

}  // namespace hs
