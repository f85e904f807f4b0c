#include "journey/bonus_manager.h"

#include "combat/entity_manager.h"
#include "progression/item.h"
#include "progression/perk.h"
#include "progression/research.h"
#include "platform/engine/log.h"

namespace hs {

namespace {
bool InTable(BonusID id) {
  const int32_t i = static_cast<int32_t>(id);
  return i >= 0 && i < kBonusTableSize;
}
}  // namespace

void BonusManager::CalculateBonuses() {
  ++recalculations;
  evilBonuses.fill(0);
  goodBonuses.fill(0);
  // The sources in their fixed order. Research lines and items come before the heroes,
  // perks after them; each source adds to the Evil table and then to the Good one.
  if (ResearchManager* research = GetResearchManager()) {
    research->CalculateBonuses(true);
    research->CalculateBonuses(false);
  }
  if (ItemManager* items = GetItemManager()) {
    items->CalculateBonuses(true);
    items->CalculateBonuses(false);
  }
  if (EntityManager* heroes = GetEntityManager()) {
    heroes->CalculateBonuses(true);
    heroes->CalculateBonuses(false);
  }
  if (PerkManager* perks = GetPerkManager()) {
    perks->CalculateBonuses(true);
    perks->CalculateBonuses(false);
  }
}

void BonusManager::IncreaseBonusAmount(BonusID bonusID, double amount, bool evil) {
  if (!InTable(bonusID)) {
    Log().warn("bonus {} is outside the bonus table; {} ignored", static_cast<int32_t>(bonusID), amount);
    return;
  }
  (evil ? evilBonuses : goodBonuses)[static_cast<size_t>(bonusID)] += amount;
}

double BonusManager::GetBonus(BonusID newBonusID) const {
  return InVillainMode() ? GetEvilBonus(newBonusID) : GetGoodBonus(newBonusID);
}

double BonusManager::Read(const Table& t, BonusID id) {
  return InTable(id) ? t[static_cast<size_t>(id)] : 0.0;
}

}  // namespace hs
