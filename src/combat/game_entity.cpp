/*
 * Links an entity to its rig and animator on waking, and shifts its sprites' drawing orders.
 */
#include "combat/game_entity.h"

#include "combat/skeleton.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"

namespace hs {

void GameEntity::Awake() {
  skeleton = gameObject().GetComponent<Skeleton>();
  if (Animator* own = gameObject().GetComponent<Animator>()) animator = own;
  OnAwake();
}

void GameEntity::SetDrawingDepth(int depth) {
  std::vector<SpriteRenderer*> parts;
  gameObject().GetComponentsInChildren(parts);
  if (baseOrders_.size() != parts.size()) {
    baseOrders_.clear();
    for (const SpriteRenderer* sr : parts) baseOrders_.push_back(sr->sortingOrder);
  }
  // Adds to the stored orders, so repeated calls do not pile up: order 5 at depth 25 gives 30 each
  // time.
  for (size_t i = 0; i < parts.size(); ++i) parts[i]->sortingOrder = baseOrders_[i] + depth;
}

}  // namespace hs
