// A missile: an arrow, a cannonball, a fireball. Launched at a point with a damage, it flies
// on an arc (a quadratic curve through a random control point above the road) or in a
// straight line, hurts the first live enemy it touches, sticks or fades as authored, and is
// removed five seconds after launch plus its fade.
#pragma once
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/contact.h"

namespace hs {

class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;

class Projectile : public Cloneable<Projectile>, public ContactListener2D {
 public:
  // --- Authored on the template. ---
  bool curved = true;             // flies on an arc; false = a straight line
  float fadeTime = 1;             // seconds of the final fade
  float lifeTime = 1;             // seconds the arc takes from start to target
  float speed = 2;                // straight flight: fraction of the path per second
  bool attachOnCollide = false;   // sticks to what it hit
  bool destroyOnCollide = false;  // starts fading on a hit
  float rotateSpeed = 0;          // degrees per second of spin; 0 = faces its flight
  // --- Found on wake (the object's own components). ---
  ParticleSystem* collideEmitter = nullptr;  // child "Collide": played on a hit
  ParticleSystem* particles = nullptr;       // the object's own effect, stopped on a hit
  SpriteRenderer* projectile = nullptr;      // the drawn missile
  std::vector<TrailRenderer*> trails;
  // --- Run state. ---
  Vec3 targetDestination, currentDestination, controlDestination;
  float currentDuration = 0;
  bool fade = false, stopped = false;
  float t = 0;
  double damage = 0;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void Initialize(Vec3 newTargetDestination, double newDamage);
  void HitSomething(GameObject* attachment);
  void Attach(GameObject* attachment);

  // The arc point at s (not clamped: past 1 it flies on along the curve).
  static Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float s);

 private:
  Routine ProjectileLifetimeRoutine();
};

}  // namespace hs
