/*
 * Sells cheats for gems, switches them on and off, and supplies the pictures they use. Whether a
 * cheat is bought is kept in the save under a key built from its name, while the Cheat object
 * itself holds only configuration. Unlock writes the bought mark, and Toggle writes the active one
 * before telling the camera, the heroes and the HUD. CheatManager finds cheats by id or position
 * and reads the pictures through Looks.
 */
#include "progression/cheat.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/camera_manager.h"
#include "platform/engine/random.h"

namespace hs {

// The cheat's name is part of the saved key, so renaming a cheat loses its saved purchase.
std::string Cheat::Key(const char* suffix) const { return std::string(CheatName(cheatID)) + suffix; }

bool Cheat::IsUnlocked() const { return GetSaveManager()->GetSaveData(Key("Unlocked")) == 1; }

bool Cheat::Unlock() {
  GameManager* gm = GetGameManager();
  if (!gm) return false;
  // Comes before the price check, so a bought cheat is never charged again, even when gems are
  // short.
  if (IsUnlocked()) return true;
  // Having exactly the price is enough: 50 gems buy a cheat costing 50 and leave 0.
  if (gm->GetGems() < itemCost) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = CostsType::Gems;
    gm->notices.ShowNotification(r);
    return false;
  }
  gm->AddGems(-itemCost);
  GetSaveManager()->SaveData(Key("Unlocked"), 1);
  gm->notices.MarkStale(Shown::Cheats);
  return true;
}

void Cheat::Toggle() {
  // Saved first, because the camera and the heroes refreshed below ask whether the cheat is on.
  GetSaveManager()->SaveData(Key("Active"), IsCheatActive() ? 0 : 1);
  if (CameraManager* camera = GetCameraManager()) camera->UpdateCamera();
  if (EntityManager* em = GetEntityManager()) em->ApplyCheats();
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale({Shown::Cheats, Shown::Heroes, Shown::Lineup});
}

const Skeleton* Cheat::GetSkeleton() const {
  const EntityManager* em = GetEntityManager();
  if (!em) return nullptr;
  // A configured hero that can't be found also falls through to the first hero of the army. The
  // result is null when that army is empty.
  if (skeleton != EntityID::None)
    if (const PlayerEntity* hero = em->FindPlayerByEntity(skeleton)) return hero->GetSkeleton();
  const auto& army = em->Players(InVillainMode());
  return army.empty() ? nullptr : army.front()->GetSkeleton();
}

Cheat* CheatManager::GetCheatByID(CheatID id) const {
  for (Cheat* c : cheats)
    if (c->cheatID == id) return c;
  return nullptr;
}

Cheat* CheatManager::GetCheatByOrder(int32_t number) const {
  if (number < 0 || number >= static_cast<int32_t>(cheats.size())) return nullptr;
  return cheats[static_cast<size_t>(number)];
}

// Gives the last valid index rather than a count: 5 cheats give 4. An empty list gives 0, just as
// a single cheat does, so the result of GetCheatByOrder still needs a null check.
int32_t CheatManager::GetAcitveCheatNumber() const {
  return cheats.empty() ? 0 : static_cast<int32_t>(cheats.size()) - 1;
}

namespace {
// Null while the game manager or its entity manager is absent; the picture getters then answer
// with an empty string.
const CheatLooks* Looks() {
  const GameManager* gm = GameClass::GetGameManager();
  return gm && gm->entityManager ? &gm->entityManager->cheatLooks : nullptr;
}
}  // namespace

std::string CheatManager::GetRandomLightSaber() const {
  const CheatLooks* l = Looks();
  // Returning here when there is nothing to pick also leaves the random sequence untouched.
  if (!l || l->lightsabers.empty()) return {};
  // Relies on Range leaving out its upper bound, so the largest index drawn is size - 1.
  return l->lightsabers[static_cast<size_t>(random().Range(0, static_cast<int32_t>(l->lightsabers.size())))];
}

std::string CheatManager::GetRandomAnimal() const {
  const CheatLooks* l = Looks();
  if (!l || l->furries.empty()) return {};
  return l->furries[static_cast<size_t>(random().Range(0, static_cast<int32_t>(l->furries.size())))];
}

std::string CheatManager::GetCrown() const {
  const CheatLooks* l = Looks();
  return l ? l->crown : std::string();
}

std::string CheatManager::GetFirstLightSaber() const {
  const CheatLooks* l = Looks();
  return l && !l->lightsabers.empty() ? l->lightsabers.front() : std::string();
}

std::string CheatManager::GetFirstAnimal() const {
  const CheatLooks* l = Looks();
  return l && !l->furries.empty() ? l->furries.front() : std::string();
}

}  // namespace hs
