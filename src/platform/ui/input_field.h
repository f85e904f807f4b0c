// A one-line text entry. A press on it gives it the focus (and takes the focus from any
// other field); typed text arrives through TypeText / PressKey (ui_input.h), which the
// windowed runner calls with the system's text input. The edit ends with Enter, Escape,
// or a press anywhere else, raising onEndEdit with the text.
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class UiInputField : public Cloneable<UiInputField> {
 public:
  UiInputField() = default;
  // A copy takes the settings and the text; its events start without subscribers.
  UiInputField(const UiInputField& o)
      : Cloneable<UiInputField>(o),
        text(o.text),
        placeholder(o.placeholder),
        characterLimit(o.characterLimit),
        fontSize(o.fontSize),
        textColor(o.textColor),
        placeholderColor(o.placeholderColor),
        padding(o.padding),
        interactable(o.interactable) {}

  std::string text;              // what was typed (UTF-8); game code may set it
  std::string placeholder;       // shown in `placeholderColor` while the text is empty
  int characterLimit = 0;        // characters (code points); 0 = no limit
  float fontSize = 28;           // canvas units
  Color textColor{0.1f, 0.1f, 0.1f, 1};
  Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
  float padding = 10;            // canvas units between the edge and the text
  bool interactable = true;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool IsFocused() const { return focused_; }
  // Gives this field the focus (no event). Other fields are not told; use the pointer.
  void Focus() { focused_ = interactable; }
  // Ends the edit: drops the focus and raises onEndEdit (only when it had the focus).
  void EndEdit();
  // Appends text as typed, keeping the character limit.
  void Type(std::string_view utf8);
  // Deletes the last character.
  void Backspace();

  void OnDisable() override { focused_ = false; }

 private:
  bool focused_ = false;
};

}  // namespace hs
