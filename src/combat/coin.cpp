/*
 * Runs a pickup from its launch to its payout. Initialize() throws it up and starts a timer, and
 * LateUpdate() then moves it and looks for a finger on it. A tap, a trigger contact and the timer
 * all end in DestroyCoin(), while a game refresh ends in DestroyNow(). Both set `destroyed` before
 * paying, which keeps the payout to one.
 */
#include "combat/coin.h"


#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"

namespace hs {

void Coin::Awake() {
  image = gameObject().FindChild("Image");
  particles = gameObject().GetComponent<ParticleSystem>();
  colliderToCheck = gameObject().GetComponent<Collider2D>();
}

void Coin::OnEnable() {
  if (GameManager* gm = GetGameManager()) refreshSubscription_ = Subscription(gm->refreshGame, [this] { DestroyNow(); });
}

void Coin::OnDisable() { refreshSubscription_.Reset(); }

void Coin::OnDestroy() {
  refreshSubscription_.Reset();
  StopAllRoutines();
}

void Coin::Initialize(double newValue, bool evil) {
  value = newValue;
  isEvil = evil;
  // The push is -50 to 50 sideways and 50 to 200 upwards, so it starts upwards every time.
  if (auto* body = gameObject().GetComponent<Rigidbody2D>())
    body->AddForce({100.0f * random().Range(-0.5f, 0.5f), 100.0f * random().Range(0.5f, 2.0f)});
  StartRoutine("CoinLifetimeRoutine", CoinLifetimeRoutine());
}

Routine Coin::CoinLifetimeRoutine() {
  co_await Wait(2.0);
  attracted = true;
  // It flies by itself from now on: gravity and bounces no longer move it.
  if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->SetBodyType(BodyType::Kinematic);
  co_await Wait(1.0);
  // Three seconds after launch it pays wherever it is. Nothing may follow this call, as
  // DestroyCoin() stops this routine by name.
  DestroyCoin();
}

void Coin::LateUpdate() {
  const PointerState& pointer = engine().pointer();
  // Tests a held pointer, not a fresh press, so dragging across several pickups takes them one
  // after another.
  if (pointer.held && colliderToCheck && !destroyed) {
    if (const Camera* cam = Camera::Main(scene())) {
      const Vec3 w = cam->ScreenToWorld(pointer.position);
      // Taken when it is the pickup drawn in front under the finger. Only a pickup whose own
      // shape holds the point can be that one, so the others skip the world's query.
      if (PhysicsWorld* world = PhysicsWorld::Find(scene());
          world && colliderToCheck->OverlapPoint({w.x, w.y}) &&
          world->OverlapPoint({w.x, w.y}, LayerBit(layers::kCoin)) == colliderToCheck)
        DestroyCoin();
    }
  }
  if (attracted) {
    const EntityManager* em = GetEntityManager();
    if (const PlayerEntity* hero = em ? em->GetPrimaryPlayer() : nullptr) {
      const Vec3 target = hero->gameObject().Position() + Vec3{0, 0.5f, 0};
      const Vec3 p = gameObject().Position();
      // At 60 frames a second `f` is about 0.17, a sixth of the way left each frame. The clamp
      // makes a step of 0.1 s or more land on the target instead of flying past it.
      const float f = std::clamp(static_cast<float>(DeltaTime()) * 10.0f, 0.0f, 1.0f);
      gameObject().SetPosition(p + (target - p) * f);
    }
  } else if (floored) {
    // A pickup lying on the ground drifts with the world: left for heroes, right in villain mode.
    if (const LevelManager* lm = GetLevelManager(); lm && lm->IsMoving()) {
      Vec3 p = gameObject().Position();
      p.x += (InVillainMode() ? 1.0f : -1.0f) * lm->GetMoveSpeed() * static_cast<float>(DeltaTime());
      gameObject().SetPosition(p);
    }
  }
}

void Coin::OnCollisionEnter2D(const Collision2D& /*collision*/) { floored = true; }

void Coin::OnTriggerEnter2D(Collider2D& /*other*/) { DestroyCoin(); }

void Coin::DestroyCoin() {
  if (destroyed) return;
  destroyed = true;
  if (image) image->SetActive(false);
  if (GameManager* gm = GetGameManager()) {
    // Boss points are tested before gems, and both drop the fraction: 2.9 pays 2. Only gold adds
    // to `goldCollected`.
    if (isBossCurrency) gm->AddUnearnedBossPoints(static_cast<int32_t>(value), isEvil);
    else if (isGem) gm->AddGems(static_cast<int32_t>(value));
    else {
      gm->AddGold(value, isEvil);
      if (gm->entityManager) gm->entityManager->goldCollected += value;
    }
  }
  if (Notices* n = GetNotices()) n->PlaySound("coin");
  if (particles) particles->Play();
  StopRoutine("CoinLifetimeRoutine");
  StartRoutine("CoinCollectedRoutine", CoinCollectedRoutine());
}

Routine Coin::CoinCollectedRoutine() {
  co_await Wait(1.0);
  if (isBossCurrency) {
    // The summary of the boss kill, while the army has authored bosses left to show.
    const EntityManager* em = GetEntityManager();
    Notices* n = GetNotices();
    // With a next boss distance of 300 the right side is 299 / 100 = 2, so two authored bosses are
    // enough.
    if (em && n &&
        static_cast<int32_t>(em->Bosses(InVillainMode()).size()) >= (em->GetNextBossDistance() - 1) / 100) {
      n->MarkStale(Shown::Boss);
      n->RequestScreen(ScreenRequest::BossKillSummary);
    }
    co_await Wait(1.0);
  }
  scene().Destroy(&gameObject());
}

void Coin::DestroyNow() {
  if (!destroyed) {
    destroyed = true;
    if (GameManager* gm = GetGameManager()) {
      gm->AddGold(value, InVillainMode());
      if (gm->entityManager) gm->entityManager->goldCollected += value;
    }
  }
  // Also cuts short CoinCollectedRoutine() for a pickup already paid, along with a boss summary it
  // has not yet asked for.
  StopAllRoutines();
  scene().Destroy(&gameObject());
}

}  // namespace hs
