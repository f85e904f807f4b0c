/*
 * Shows a hero in the cage and looks once a frame whether that hero has been freed. Start picks
 * the hero and starts the routine; when the hero is freed, CheckForUnlock puts in the next one or
 * opens the cage for good.
 */
#include "combat/cage.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"

namespace hs {

void Cage::Start() {
  const EntityManager* em = GetEntityManager();
  currentPlayerEntity = em ? (purchasableCage ? em->GetPurchasableCharacter() : em->GetNextPlayerCharacter()) : nullptr;
  if (currentPlayerEntity) ShowPrisoner(currentPlayerEntity);
  if (IsCageUnlocked() || !currentPlayerEntity) Open();
  StartRoutine("CheckCageRoutine", CheckCageRoutine());
}

Routine Cage::CheckCageRoutine() {
  for (;;) {
    co_await EndOfFrame();
    CheckForUnlock();
  }
}

bool Cage::IsCageUnlocked() const {
  if (!currentPlayerEntity) return false;
  return purchasableCage ? currentPlayerEntity->IsPlayerPurchased() : currentPlayerEntity->IsUnlocked();
}

void Cage::CheckForUnlock() {
  // Once open, the cage stays open: nothing here clears purchased.
  if (!IsCageUnlocked() || purchased) return;
  const EntityManager* em = GetEntityManager();
  // The premium cage has no successor, so it opens as soon as its hero is bought.
  PlayerEntity* next = em && !purchasableCage ? em->GetNextPlayerCharacter() : nullptr;
  if (!next) {
    Open();
    return;
  }
  currentPlayerEntity = next;
  ShowPrisoner(next);
}

void Cage::ShowPrisoner(PlayerEntity* hero) {
  if (!prisoner) return;
  const AltSkin* worn = hero->GetActiveAltSkin();
  // The worn alternative skin wins if it has a skeleton; otherwise the hero's own is shown.
  const Skeleton* look = worn && worn->GetSkeleton() ? worn->GetSkeleton() : hero->GetSkeleton();
  if (look) prisoner->SwapSkeleton(look);
  prisoner->gameObject().SetActive(true);
}

void Cage::Open() {
  if (prisoner) prisoner->gameObject().SetActive(false);
  purchased = true;
}

}  // namespace hs
