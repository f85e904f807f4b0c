// The constant pulse of a button that wants attention (a newly opened menu button, a
// ready army swap): its scale swings between 1 and 1 + `amount` while `pulsing`; when
// stopped it goes back to scale 1.
#pragma once
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace hs {

class HudPulse : public Cloneable<HudPulse> {
 public:
  bool pulsing = false;   // set by the main screen
  float amount = 0.12f;   // extra scale at the top of a swing
  float period = 0.8f;    // seconds per swing
  float bumpTime = 0.3f;  // seconds of one grow-and-shrink

  void SetPulsing(bool on) {
    if (on == pulsing) return;
    pulsing = on;
    phase_ = 0;
    if (!on) SetScale(1);
    else WakeUpdate();
  }
  // One grow-and-shrink (a readout whose amount just rose); a running pulse goes on.
  void Bump() {
    if (pulsing) return;
    bump_ = 0.001f;
    WakeUpdate();
  }
  bool IsBumping() const { return bump_ > 0; }
  void Update() override {
    if (!pulsing && bump_ <= 0) {  // at rest until it pulses or is bumped again
      SleepUpdate();
      return;
    }
    if (!DrawsFrames() || engine().reduceMotion) {  // nobody sees the swing, or less motion was asked for
      if (bump_ > 0 || phase_ > 0) {
        bump_ = phase_ = 0;
        SetScale(1);
      }
      return;
    }
    if (!pulsing && bump_ > 0) {
      bump_ += static_cast<float>(DeltaTime());
      if (bump_ >= bumpTime) {
        bump_ = 0;
        SetScale(1);
      } else {
        SetScale(1 + amount * std::sin(bump_ / bumpTime * 3.14159265f));
      }
      return;
    }
    if (!pulsing) return;
    phase_ += static_cast<float>(DeltaTime());
    const float s = 0.5f - 0.5f * std::cos(phase_ / period * 6.2831853f);
    SetScale(1 + amount * s);
  }

 private:
  void SetScale(float s) { gameObject().transform.localScale = {s, s, 1}; }
  float phase_ = 0;
  float bump_ = 0;  // > 0: seconds into a grow-and-shrink
};

}  // namespace hs
