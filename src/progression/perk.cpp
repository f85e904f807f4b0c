/*
 * Stores ownership and the two standing offers per army as integers in the save, so these classes
 * cache neither. GetPerk fills the offers from a shuffled list of unowned perks; Unlock then marks
 * one as owned, empties both offers and has the bonuses recalculated. Ownership calls take the
 * side as an argument, while the offer calls follow the army in play, so the two must agree when a
 * perk is taken.
 */
#include "progression/perk.h"

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/random.h"

namespace hs {

std::string PerkName(PerkID id) {
  // A side's number is the enum value less its block's base: 23 gives EvilPerk3. The names also
  // begin the save keys, so renaming one loses the ownership saved under it.
  const int v = static_cast<int>(id);
  if (v >= 1 && v <= 10) return "NeutralPerk" + std::to_string(v);
  if (v >= 21 && v <= 26) return "EvilPerk" + std::to_string(v - 20);
  if (v >= 41 && v <= 46) return "GoodPerk" + std::to_string(v - 40);
  return "None";
}

bool ParsePerkId(std::string_view name, PerkID& out) {
  for (int v = 1; v <= 46; ++v)
    if (PerkName(static_cast<PerkID>(v)) == name) {
      out = static_cast<PerkID>(v);
      return true;
    }
  return false;
}

std::string Perk::Key(bool evil) const { return PerkName(perkID) + "Unlocked" + (evil ? "Evil" : "Good"); }
bool Perk::IsUnlocked(bool evil) const { return GetSaveManager()->GetSaveData(Key(evil)) == 1; }
void Perk::ReLock(bool evil) { GetSaveManager()->SaveData(Key(evil), 0); }

void Perk::Unlock(bool evil) {
  if (!IsMainLocation()) return;
  GetSaveManager()->SaveData(Key(evil), 1);
  if (Notices* n = GetNotices()) {
    n->RequestScreen(ScreenRequest::MainScreen);
    n->MarkStale(Shown::Perks);
  }
  if (LevelManager* lm = GetLevelManager()) lm->StartMoving();
  EntityManager* em = GetEntityManager();
  if (em) em->DismissEventWalker();  // the tower goes
  if (PerkManager* pm = GetPerkManager()) {
    pm->SaveProposedPerk(PerkID::None, 1);
    pm->SaveProposedPerk(PerkID::None, 2);
  }
  if (em) em->PositionMascot(evil);
  // The owned flag must already be saved here, because GetBonusAmount reads it back from the save.
  if (GameManager* gm = GetGameManager(); gm && gm->bonusManager) gm->bonusManager->CalculateBonuses();
}

std::string PerkManager::OfferKey(bool evil, int32_t number) {
  return std::string(evil ? "Evil" : "Good") + "ProposedPerk" + std::to_string(number);
}

std::vector<Perk*> PerkManager::CreateRandomList() {
  const bool evil = InVillainMode();
  std::vector<Perk*> list;
  for (Perk* p : perks)
    if (!p->IsUnlocked(evil)) list.push_back(p);
  for (Perk* p : evil ? perksEvil : perksGood)
    if (!p->IsUnlocked(evil)) list.push_back(p);
  const int32_t n = static_cast<int32_t>(list.size());
  for (int32_t i = 0; i < n; ++i) {
    // The swap partner comes from slots i to n - 1, the upper bound being exclusive, so a slot
    // already settled is not touched again.
    const int32_t j = random().Range(i, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

int32_t PerkManager::GetPerkCount() { return static_cast<int32_t>(CreateRandomList().size()); }

Perk* PerkManager::GetPerk(int32_t number) {
  // One missing offer redraws both, and taking them from one shuffled list keeps them distinct.
  // With a single unowned perk, offer 2 stays None, so later calls draw again and find the same
  // perk.
  if (GetProposedPerk(1) == PerkID::None || GetProposedPerk(2) == PerkID::None) {
    const auto list = CreateRandomList();
    SaveProposedPerk(list.size() > 0 ? list[0]->perkID : PerkID::None, 1);
    SaveProposedPerk(list.size() > 1 ? list[1]->perkID : PerkID::None, 2);
  }
  return FindPerkByID(GetProposedPerk(number));
}

void PerkManager::SaveProposedPerk(PerkID perkID, int32_t number) {
  GetSaveManager()->SaveData(OfferKey(InVillainMode(), number), static_cast<int32_t>(perkID));
}

PerkID PerkManager::GetProposedPerk(int32_t number) const {
  return static_cast<PerkID>(GetSaveManager()->GetSaveData(OfferKey(InVillainMode(), number)));
}

Perk* PerkManager::FindPerkByID(PerkID id) const {
  if (id == PerkID::None) return nullptr;
  for (Perk* p : allPerks)
    if (p->perkID == id) return p;
  return nullptr;
}

void PerkManager::StartRefresh() {
  if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::RefreshPerks);
}

void PerkManager::ConfirmRefreshPerk() {
  GameManager* gm = GetGameManager();
  if (gm->GetGems() < kRefreshCost) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gems));
    return;
  }
  gm->AddGems(-kRefreshCost);
  RefreshPerks();
}

void PerkManager::RefreshPerks() {
  // Clearing the offers is what makes the GetPerk call below draw a new pair.
  SaveProposedPerk(PerkID::None, 1);
  SaveProposedPerk(PerkID::None, 2);
  // The perk panel redraws (and so draws new offers) when it exists.
  GetPerk(1);
}

void PerkManager::CalculateBonuses(bool evil) {
  GameManager* gm = GetGameManager();
  if (!gm || !gm->bonusManager) return;
  // Unowned perks add 0, so the lists need no filter.
  for (const auto* list : {evil ? &perksEvil : &perksGood, &perks})
    for (Perk* p : *list) gm->bonusManager->IncreaseBonusAmount(p->bonusID, p->GetBonusAmount(evil), evil);
}

void PerkManager::Reset() {
  for (Perk* p : allPerks) {
    p->ReLock(true);
    p->ReLock(false);
  }
  SaveProposedPerk(PerkID::None, 1);
  SaveProposedPerk(PerkID::None, 2);
}

}  // namespace hs
