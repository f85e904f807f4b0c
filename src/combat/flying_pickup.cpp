/*
 * Flies the gold bag and the bomb across the road and bursts them under the pointer. LateUpdate
 * moves a pickup, drops it outside the band and calls Explode on a touch; each kind applies its
 * effect there and then calls Remove. A game refresh also ends in Remove.
 */
#include "combat/flying_pickup.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/powers.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace hs {

void FlyingPickup::Awake() { colliderToCheck = gameObject().GetComponent<Collider2D>(); }

void FlyingPickup::OnEnable() {
  if (GameManager* gm = GetGameManager()) refreshSubscription_ = Subscription(gm->refreshGame, [this] { Remove(); });
}

void FlyingPickup::OnDisable() { refreshSubscription_.Reset(); }
void FlyingPickup::OnDestroy() { refreshSubscription_.Reset(); }

void FlyingPickup::Remove() {
  // Unsubscribes first, so another refresh cannot call into an object already being destroyed.
  refreshSubscription_.Reset();
  scene().Destroy(&gameObject());
}

void FlyingPickup::LateUpdate() {
  if (gameObject().IsDestroyed()) return;
  Vec3 p = gameObject().Position();
  if (p.x > 15) {
    Remove();
    return;
  }
  const LevelManager* lm = GetLevelManager();
  const float world = lm && lm->IsMoving() ? lm->GetMoveSpeed() : 0.0f;
  // Its own left: towards the heroes (a Villain-side copy is turned round).
  const float left = transform().localEulerAngles.y == 180.0f ? 1.0f : -1.0f;
  // Scrolling adds to the pickup's own speed: at a road speed of 2 and a speed of 1 it covers 3
  // units per second.
  p.x += left * (world + speed) * static_cast<float>(DeltaTime());
  gameObject().SetPosition(p);
  if (p.x < -25) {
    Remove();
    return;
  }
  const PointerState& pointer = engine().pointer();
  // Tests for a held pointer, not a fresh press, so dragging across a pickup bursts it too.
  if (pointer.held && colliderToCheck)
    if (const Camera* cam = Camera::Main(scene())) {
      const Vec3 w = cam->ScreenToWorld(pointer.position);
      if (colliderToCheck->OverlapPoint({w.x, w.y})) Explode();
    }
}

void FlyingCoin::Explode() {
  GameManager* gm = GetGameManager();
  if (gm && gm->powerManager) {
    const Vec3 p = gameObject().Position();
    const double gold = gm->CalculateBaseGoldPerEnemy();
    gm->powerManager->InstantiateCoin(p.x, p.y, p.z, gold);
    if (gm->entityManager) gm->entityManager->goldFromBags += gold;
  }
  // The burst effect plays here once the interface effects join.
  Remove();
}

void FlyingBomb::Explode() {
  // The explosion effect plays here once the interface effects join.
  ExplodeBomb();
  Remove();
}

void FlyingBomb::ExplodeBomb() {
  // With no enemy on the road the bomb bursts without doing damage.
  EntityManager* em = GetEntityManager();
  if (EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr)
    first->DamageEntity(10.0 * em->GetTotalDPS(InVillainMode()), false);
}

}  // namespace hs
