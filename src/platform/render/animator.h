// Animation state machine of a character: triggers, float and integer parameters and a
// playback speed, as game code sets them. The rig poser (rig.h) reads the current state
// and its time to pose the twelve rig parts.
//
// Triggers wait until a state takes them. Hurt goes before the strikes; of the strike
// triggers (attack, quick attack, combat action) the first in that order is played and
// the others set with it are taken too, since game code fires them together for one
// strike. A one-shot state runs its length, then the character walks or idles by
// VelocityX. Health 0 or less means death, which no trigger leaves.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/object.h"

namespace hs {

class Animator : public Cloneable<Animator> {
 public:
  Animator() { UpdateOnlyOnDrawnFrames(); }
  // The states a character passes through.
  enum class State { Idle, Walk, Attack, QuickAttack, CombatAction, Hurt, Death };

  void SetTrigger(std::string_view name) {
    if (triggers_.find(name) == triggers_.end()) triggers_.emplace(name);
  }
  void ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
  }
  bool HasTrigger(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
  void SetFloat(std::string_view name, float v) {
    if (auto it = floats_.find(name); it != floats_.end()) it->second = v;
    else floats_.emplace(name, v);
  }
  float GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetInteger(std::string_view name, int v) {
    if (auto it = ints_.find(name); it != ints_.end()) it->second = v;
    else ints_.emplace(name, v);
  }
  int GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
  }

  float speed = 1.0f;  // playback speed multiplier

  State state() const { return state_; }
  float stateTime() const { return stateTime_; }  // seconds in the current state (scaled by speed)

  // Advances the state machine by one frame: consumes triggers, follows VelocityX and
  // Health, and moves the state time. Only on drawn frames (Engine::DrawsFrames): the
  // state is for the eye, and the first drawn frame takes the triggers set meanwhile.
  void Update() override;

  // Length of the one-shot states in seconds at speed 1.
  static constexpr float kAttackLength = 0.5f;
  static constexpr float kQuickAttackLength = 0.3f;
  static constexpr float kHurtLength = 0.3f;

 private:
  void Enter(State s) {
    state_ = s;
    stateTime_ = 0;
  }
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_{{"Health", 1}};  // alive until set to 0
  State state_ = State::Idle;
  float stateTime_ = 0;
};

}  // namespace hs
