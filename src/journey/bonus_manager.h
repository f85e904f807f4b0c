// The bonus tables of the two armies. Every upgrade source (research lines, items, hero
// ranks, perks) raises numbered bonuses; the tables are rebuilt from scratch from all
// sources whenever a source changes, and every rule reads its bonus from the table of
// the army in play when it needs it (readers never cache a bonus).
#pragma once
#include <array>

#include "core/game_class.h"
#include "journey/bonus_id.h"

namespace hs {

class BonusManager : public Cloneable<BonusManager, GameClass> {
 public:
  using Table = std::array<double, kBonusTableSize>;

  // Indexed by the numeric value of BonusID; all 0 until the first recalculation.
  Table evilBonuses{};
  Table goodBonuses{};

  // Rebuilds both tables: every entry to 0, then research, items, hero ranks and perks,
  // each source for the Evil table and then for the Good one.
  void CalculateBonuses();
  // Adds `amount` to that army's entry (sources call this while the tables are rebuilt).
  void IncreaseBonusAmount(BonusID bonusID, double amount, bool evil);

  // The army in play's value.
  double GetBonus(BonusID newBonusID) const;
  double GetGoodBonus(BonusID newBonusID) const { return Read(goodBonuses, newBonusID); }
  double GetEvilBonus(BonusID newBonusID) const { return Read(evilBonuses, newBonusID); }

  // Recalculations so far (tests and the start-up log).
  int recalculations = 0;

 private:
  static double Read(const Table& t, BonusID id);
};

}  // namespace hs
