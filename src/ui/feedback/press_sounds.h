// The sound of a press: every button of the interface plays one of the four press sounds
// when it fires, by what the press spends. A button that raises a level, a rank or a
// research line (it shows the upgrade arrow) plays the build sound; a confirmation that
// pays the gold price its window shows plays the purchase sound, one that pays gems (or a
// button that spends gems itself) the gems sound; every other button, including those
// that only ask the question, plays the button sound (quieter, at 0.4).
#pragma once
#include <unordered_map>

#include "core/game_class.h"

namespace hs {

class UiButton;

enum class PressSound { Button, Build, Purchase, Gems };

class PressSounds : public Cloneable<PressSounds, GameClass> {
 public:
  // How often buttons made since the last look are taken on (seconds).
  static constexpr double kRescan = 0.5;

  void Start() override;
  void LateUpdate() override;
  // The sound a press on `button` plays, read from what the button shows now.
  static PressSound SoundFor(const UiButton& button);
  void Play(PressSound sound);
  // Subscribes to the buttons it has not seen yet.
  void TakeOnButtons();

 private:
  // Each button taken on, with the sound chosen when its press went down (from what it
  // showed before the press changed it: a hire turns its lock into an upgrade arrow).
  std::unordered_map<const UiButton*, PressSound> armed_;
  double sinceScan_ = 0;
};

}  // namespace hs
