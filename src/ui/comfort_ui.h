// The comfort panel, opened from the options tab: the keyboard shortcuts (their list, and a
// switch to turn them off), less motion and flashes, the interface text size in three steps
// and the number notation. Every choice takes effect at once and is saved.
#pragma once
#include "platform/engine/object.h"
#include "ui/comfort_options.h"

namespace hs {

class Game;
class UiText;
class UiImage;

class ComfortUI : public Cloneable<ComfortUI> {
 public:
  Game* game = nullptr;
  GameObject* panel = nullptr;
  UiText *keyboardState = nullptr, *motionState = nullptr, *notationState = nullptr, *example = nullptr;
  UiImage *keyboardSwitch = nullptr, *motionSwitch = nullptr, *notationSwitch = nullptr;
  UiImage* sizeButtons[ComfortOptions::kTextSizes] = {};
  std::string onSprite, offSprite;  // a switch that is on / off; a chosen size / another

  void Open();
  void Close();
  void PressKeyboard();
  void PressMotion();
  void PressTextSize(int size);
  void PressNotation();
  // Re-reads the options from the save and shows them.
  void Show();

 private:
  void Change(ComfortOptions options);
};

// Builds "Canvas/Comfort" on `canvas` and the options tab's button that opens it; the options
// tab's slim row (the save panel, the statistics) makes room for it.
void AttachComfortPanel(Scene& scene, Game& game, GameObject* canvas, GameObject* optionsTab);

}  // namespace hs
