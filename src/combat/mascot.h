// The pet that walks behind the heroes once its army owns the mascot bonus. It only walks.
#pragma once
#include "combat/game_entity.h"
#include "combat/held_subscription.h"

namespace hs {

class Mascot : public Cloneable<Mascot, GameEntity> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  // Facing as a hero's on this location.
  void Initialize();
  void Moving() override;

 private:
  HeldSubscription movingSubscription_;
};

}  // namespace hs
