// A pickup in the world: gold, a gem or a boss point. It pops up, falls and bounces on the
// ground, flies to the main hero after two seconds and pays out exactly once: when tapped,
// when it touches the collecting trigger, when its time is up, or (as gold) when a game
// refresh sweeps it away.
#pragma once
#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "platform/physics/contact.h"

namespace hs {

class Collider2D;
class ParticleSystem;

class Coin : public Cloneable<Coin, GameClass>, public ContactListener2D {
 public:
  // --- Authored on the template. ---
  bool isBossCurrency = false;   // a boss-point pickup
  bool isGem = false;            // a gem pickup
  // --- Run state. ---
  double value = 0;              // amount paid out
  bool floored = false;          // has touched the ground
  bool attracted = false;        // flies to the main hero
  bool destroyed = false;        // already paid out
  bool isEvil = false;           // the army that receives it
  GameObject* image = nullptr;           // the drawn pickup (child "Image"), hidden on collection
  ParticleSystem* particles = nullptr;   // played on collection
  Collider2D* colliderToCheck = nullptr; // tap target (found on wake)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Launches the pickup with its value for that army.
  void Initialize(double newValue, bool evil);
  // Collects: pays out once.
  void DestroyCoin();
  // A game refresh: an unpaid pickup pays its value as gold of the army in play.
  void DestroyNow();

 private:
  Routine CoinLifetimeRoutine();
  Routine CoinCollectedRoutine();
  HeldSubscription refreshSubscription_;
};

}  // namespace hs
