#include "app/bots.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "progression/perk.h"

namespace hs {

void TapperBot::BeforeFrame(Game& game, double now) {
  PointerState& pointer = game.engine().pointer();
  if (held_) {
    pointer.Release({kTapX, kTapY});
    held_ = false;
  } else if (period_ > 0 && now + 1e-9 >= nextTap_) {
    pointer.Press({kTapX, kTapY});
    held_ = true;
    ++taps_;
    nextTap_ += period_;
  }

  // A walker waiting for an answer: the tower's first perk, the quest giver's quest.
  GameManager* gm = game.gameManager();
  if (!gm || !gm->entityManager || !gm->levelManager || gm->levelManager->isMoving) return;
  EnemyEntity* first = gm->entityManager->GetFirstActiveEnemy();
  if (!first || !first->IsGameEvent() || first->IsGhosted()) return;
  if (first->IsTower()) {
    if (gm->perkManager)
      if (Perk* p = gm->perkManager->GetPerk(1)) {
        p->Unlock(GameClass::InVillainMode());
        ++perks_;
      }
    gm->entityManager->DismissEventWalker();
  } else {
    gm->entityManager->DismissEventWalker();
    ++quests_;
  }
}

std::unique_ptr<Bot> MakeBot(const std::string& name, double tapsPerSecond) {
  if (name == "tapper") return std::make_unique<TapperBot>(tapsPerSecond);
  return nullptr;
}

}  // namespace hs
