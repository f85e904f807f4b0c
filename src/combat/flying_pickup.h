// The gold bag and the bomb that fly across the sky from time to time. A tap on one bursts
// it: the bag drops a gold coin worth an enemy's gold, the bomb hits the first enemy with
// ten times the army's damage per second. Both leave the band -25 < x <= 15 and vanish.
#pragma once
#include "combat/held_subscription.h"
#include "core/game_class.h"

namespace hs {

class Collider2D;

class FlyingPickup : public GameClass {
 public:
  Collider2D* colliderToCheck = nullptr;  // tap target (found on wake)
  float speed = 1;                        // own flying speed, units per second

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  // The tap: its effect, then it is gone.
  virtual void Explode() = 0;
  // Removal on a game refresh.
  void Remove();

 private:
  HeldSubscription refreshSubscription_;
};

class FlyingCoin : public Cloneable<FlyingCoin, FlyingPickup> {
 public:
  void Explode() override;
  void DestroyCoin() { Remove(); }
};

class FlyingBomb : public Cloneable<FlyingBomb, FlyingPickup> {
 public:
  void Explode() override;
  void ExplodeBomb();
  void DestroyBomb() { Remove(); }
};

}  // namespace hs
