#include "combat/projectile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/enemy_entity.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/trail.h"

namespace hs {

namespace {

float Degrees(float dy, float dx) { return std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>; }

// The shortest turn from `from` towards `to` by the fraction f (degrees about the view axis).
float TurnTowards(float from, float to, float f) {
  // Wraps the difference so the turn takes the short way: from 350 to 10 gives 200 - 180 = 20, not
  // -340.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return from + delta * std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

Vec3 Projectile::Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float s) {
  const float u = 1 - s;
  return p0 * (u * u) + p1 * (2 * u * s) + p2 * (s * s);
}

void Projectile::Awake() {
  projectile = gameObject().GetComponentInChildren<SpriteRenderer>();
  particles = gameObject().GetComponent<ParticleSystem>();
  collideEmitter = nullptr;
  if (GameObject* c = gameObject().FindChild("Collide")) collideEmitter = c->GetComponent<ParticleSystem>();
  trails.clear();
  gameObject().GetComponentsInChildren(trails);
}

void Projectile::Initialize(Vec3 newTargetDestination, double newDamage) {
  damage = newDamage;
  targetDestination = newTargetDestination;
  const Vec3 start = gameObject().Position();
  if (curved) {
    controlDestination = {random().Range(-1.0f, 1.0f), random().Range(2.5f, 3.5f), 0};
  } else {
    transform().localEulerAngles.z = Degrees(targetDestination.y - start.y, targetDestination.x - start.x);
  }
  // Despite its name this keeps the starting point, from which Update computes each position.
  currentDestination = start;
  for (TrailRenderer* trail : trails) {
    trail->sortingOrder = 2;
    trail->time = 0.3f;
  }
  StartRoutine("ProjectileLifetimeRoutine", ProjectileLifetimeRoutine());
}

Routine Projectile::ProjectileLifetimeRoutine() {
  co_await Wait(5.0);
  // A hit may start the fade earlier, but the object is still destroyed only when this routine
  // ends.
  fade = true;
  co_await Wait(static_cast<double>(fadeTime));
  scene().Destroy(&gameObject());
}

void Projectile::Update() {
  const auto dt = static_cast<float>(DeltaTime());
  if (fade) {
    t += fadeTime > 0 ? dt / fadeTime : 1.0f;
    if (projectile) {
      const float k = std::clamp(t, 0.0f, 1.0f);
      // Eases the fade at both ends: alpha is about 0.84 at a quarter of the time and 0.5 at half.
      projectile->color = {1, 1, 1, 1 - k * k * (3 - 2 * k)};
    }
  }
  if (stopped) return;
  const Vec3 pos = gameObject().Position();
  if (curved) {
    if (rotateSpeed > 0) {
      transform().localEulerAngles.z -= rotateSpeed * dt;
    } else {
      const float ahead = lifeTime > 0 ? (currentDuration + 0.1f) / lifeTime : 1.0f;
      const Vec3 a = Bezier(currentDestination, controlDestination, targetDestination, ahead);
      // Aims at the point 0.1 s ahead and closes ten times dt of the angle, 20% in a 0.02 s frame.
      transform().localEulerAngles.z =
          TurnTowards(transform().localEulerAngles.z, Degrees(a.y - pos.y, a.x - pos.x), dt * 10.0f);
    }
    // Not clamped: after lifeTime the shot carries on along the same curve beyond the target.
    const float s = lifeTime > 0 ? currentDuration / lifeTime : 1.0f;
    gameObject().SetPosition(Bezier(currentDestination, controlDestination, targetDestination, s));
  } else {
    const Vec3 p0 = currentDestination;
    // speed is the fraction of the path per second, so 2 arrives in half a second at any distance.
    const Vec3 p = p0 + (targetDestination - p0) * std::clamp(currentDuration * speed, 0.0f, 1.0f);
    gameObject().SetPosition(p);
    // On the first frame p equals p0 and gives no direction, so the angle from Initialize stays.
    if (p.x != p0.x || p.y != p0.y) transform().localEulerAngles.z = Degrees(p.y - p0.y, p.x - p0.x);
  }
  currentDuration += dt;
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
  if (stopped) return;
  GameObject& o = other.gameObject();
  if (o.layer == layers::kEnemy) {
    EnemyEntity* enemy = o.GetComponent<EnemyEntity>();
    if (!enemy && o.parent()) enemy = o.parent()->GetComponent<EnemyEntity>();
    // A dead walker, or one being removed this frame, is passed through.
    if (enemy && !enemy->IsDead() && !enemy->gameObject().IsDestroyed()) {
      GameObject* head = enemy->GetSkeleton() && enemy->GetSkeleton()->head()
                             ? &enemy->GetSkeleton()->head()->gameObject()
                             : &enemy->gameObject();
      HitSomething(head);
      enemy->DamageEntity(damage, false);
    }
  } else if (o.layer == layers::kGround) {
    HitSomething(&o);
  }
}

void Projectile::HitSomething(GameObject* attachment) {
  if (collideEmitter) collideEmitter->Play();
  if (attachOnCollide) Attach(attachment);
  if (destroyOnCollide) fade = true;
  if (particles) particles->Stop();
  stopped = true;
  // A stopped missile heeds no further contact: its body and shape leave the world, and a
  // missile stuck in a walker no longer costs the solver anything while it rides along.
  if (auto* shape = gameObject().GetComponent<Collider2D>()) shape->SetEnabled(false);
  if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->SetEnabled(false);
}

void Projectile::Attach(GameObject* attachment) {
  if (!attachment || attachment == &gameObject() || attachment->IsDestroyed()) return;
  // The missile stays exactly where and how it is drawn: its new local transform is the
  // part's inverse times its own world map (a walker's rig is mirrored, turned and scaled).
  const Affine2 world = gameObject().LocalToWorld();
  const float z = gameObject().Position().z;
  gameObject().SetParent(attachment);
  const Affine2 m = attachment->LocalToWorld().Inverse() * world;
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  if (!std::isfinite(sx) || !(sx > 0)) {  // a part squashed to nothing: keep the place only
    gameObject().SetPosition({world.tx, world.ty, z});
    return;
  }
  Transform& t = transform();
  t.localEulerAngles = {0, 0, Degrees(m.b, m.a)};
  t.localScale = {sx, (m.a * m.d - m.b * m.c) / sx, t.localScale.z};
  gameObject().SetPosition({world.tx, world.ty, z});
}

}  // namespace hs
