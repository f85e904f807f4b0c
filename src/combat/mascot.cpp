/*
 * Turns the pet by army and location, and lets the level manager's moving event switch its walk
 * animation.
 */
#include "combat/mascot.h"

#include "journey/level_manager.h"
#include "platform/render/animator.h"

namespace hs {

void Mascot::OnEnable() {
  if (LevelManager* lm = GetLevelManager()) movingSubscription_ = Subscription(lm->moving, [this] { Moving(); });
}

void Mascot::OnDisable() { movingSubscription_.Reset(); }

void Mascot::Initialize() {
  // Villains on the main location and heroes away from it both turn by 180.
  const bool facingEvil = InVillainMode() == IsMainLocation();
  transform().localEulerAngles.y = facingEvil ? 180.0f : 0.0f;
  Moving();
}

void Mascot::Moving() {
  if (!animator) return;
  const LevelManager* lm = GetLevelManager();
  animator->SetFloat("VelocityX", lm && lm->IsMoving() ? 3.0f : 0.0f);
}

}  // namespace hs
