/*
 * Steps a character's state machine in a fixed order: clock, death, triggers, then the fall back
 * to walking or idling. Enter zeroes the state time, so a one-shot's length counts from the frame
 * that took its trigger. Triggers left in the set wait for a later drawn frame, except in death,
 * which empties it.
 */
#include "platform/render/animator.h"

#include <cmath>

namespace hs {

void Animator::Update() {
  // Only the rig poser reads the state, and it poses only drawn frames.
  if (!DrawsFrames()) return;
  const float dt = static_cast<float>(DeltaTime()) * speed;
  stateTime_ += dt;
  if (GetInteger("Health") <= 0 || state_ == State::Death) {
    if (state_ != State::Death) Enter(State::Death);
    triggers_.clear();
    return;
  }
  auto take = [this](const char* name) {
    auto it = triggers_.find(std::string_view(name));
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
  };
  if (take("TriggerHurt")) {
    Enter(State::Hurt);
  } else {
    const bool attack = take("TriggerAttack");
    const bool quick = take("TriggerQuickAttack");
    const bool action = take("TriggerCombatAction");
    if (attack) Enter(State::Attack);
    else if (quick) Enter(State::QuickAttack);
    else if (action) Enter(State::CombatAction);
  }

  const bool oneShot = state_ == State::Attack || state_ == State::QuickAttack || state_ == State::CombatAction ||
                       state_ == State::Hurt;
  float length = kAttackLength;
  if (state_ == State::QuickAttack) length = kQuickAttackLength;
  if (state_ == State::Hurt) length = kHurtLength;
  // The state time is already scaled by speed, so at speed 2 an attack of length 0.5 gives way
  // after 0.25 seconds.
  if (oneShot && stateTime_ < length) return;
  const State rest = std::fabs(GetFloat("VelocityX")) > 0.01f ? State::Walk : State::Idle;
  if (state_ != rest) Enter(rest);
}

}  // namespace hs
