// The constant pulse of a button that wants attention (a newly opened menu button, a
// ready army swap): its scale swings between 1 and 1 + `amount` while `pulsing`; when
// stopped it goes back to scale 1.
#pragma once
#include <cmath>

#include "platform/engine/object.h"

namespace hs {

class HudPulse : public Cloneable<HudPulse> {
 public:
  bool pulsing = false;   // set by the main screen
  float amount = 0.12f;   // extra scale at the top of a swing
  float period = 0.8f;    // seconds per swing

  void SetPulsing(bool on) {
    if (on == pulsing) return;
    pulsing = on;
    phase_ = 0;
    if (!on) SetScale(1);
  }
  void Update() override {
    if (!pulsing) return;
    phase_ += static_cast<float>(DeltaTime());
    const float s = 0.5f - 0.5f * std::cos(phase_ / period * 6.2831853f);
    SetScale(1 + amount * s);
  }

 private:
  void SetScale(float s) { gameObject().transform.localScale = {s, s, 1}; }
  float phase_ = 0;
};

}  // namespace hs
