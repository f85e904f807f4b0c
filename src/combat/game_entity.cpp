#include "combat/game_entity.h"

#include "combat/skeleton.h"
#include "platform/render/animator.h"

namespace hs {

void GameEntity::Awake() {
  skeleton = gameObject().GetComponent<Skeleton>();
  if (Animator* own = gameObject().GetComponent<Animator>()) animator = own;
  OnAwake();
}

}  // namespace hs
