// The tap hint of a new player: shown once five seconds have passed, for as long as the
// player has tapped the road fewer than five times ("Tutorial" counts the taps up to 5).
#pragma once
#include "core/game_class.h"

namespace hs {

class UiText;

class TutorialText : public Cloneable<TutorialText, GameClass> {
 public:
  UiText* text = nullptr;
  double timeToShow = 0;  // seconds since it was made
  static constexpr double kDelay = 5;
  static constexpr const char* kHint = "点击道路攻击敌人！";

  void Start() override;
  void Update() override;
};

}  // namespace hs
