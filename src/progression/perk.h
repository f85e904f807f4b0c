// Perks: free bonuses picked up at the road's towers during one prestige run. Each army
// owns its perks separately ("<PerkID>Unlocked" + "Good"/"Evil"); two offers per army are
// drawn at random and kept until one is taken or the player pays for a new draw.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_class.h"
#include "journey/bonus_id.h"

namespace hs {

enum class PerkID : int32_t {
  None = 0,
  NeutralPerk1 = 1, NeutralPerk2, NeutralPerk3, NeutralPerk4, NeutralPerk5,
  NeutralPerk6, NeutralPerk7, NeutralPerk8, NeutralPerk9, NeutralPerk10,
  EvilPerk1 = 21, EvilPerk2, EvilPerk3, EvilPerk4, EvilPerk5, EvilPerk6,
  GoodPerk1 = 41, GoodPerk2, GoodPerk3, GoodPerk4, GoodPerk5, GoodPerk6,
};

// "NeutralPerk3", "EvilPerk1", ...; "None" for anything else.
std::string PerkName(PerkID id);
bool ParsePerkId(std::string_view name, PerkID& out);

class Perk : public Cloneable<Perk, GameClass> {
 public:
  PerkID perkID = PerkID::None;
  std::string perkName, perkDesc, perkIcon;
  BonusID bonusID = BonusID::None;
  double effectValue = 0;

  bool IsUnlocked(bool evil) const;
  void ReLock(bool evil);
  // Takes the perk for that army (on the road only): the tower goes, the army walks on,
  // the offers are cleared and the bonuses recalculated.
  void Unlock(bool evil);
  double GetBonusAmount(bool evil) const { return IsUnlocked(evil) ? effectValue : 0.0; }
  double GetEffectValue() const { return effectValue; }
  const std::string& GetDesc() const { return perkDesc; }

 private:
  std::string Key(bool evil) const;
};

class PerkManager : public Cloneable<PerkManager, GameClass> {
 public:
  std::vector<Perk*> perks;      // neutral: open to both armies
  std::vector<Perk*> perksEvil;  // the Evil army's own
  std::vector<Perk*> perksGood;  // the Good army's own
  std::vector<Perk*> allPerks;   // every perk

  static constexpr int32_t kRefreshCost = 15;

  void Initialize() {}
  // The perks the army in play does not own yet, shuffled.
  std::vector<Perk*> CreateRandomList();
  int32_t GetPerkCount();
  // Offer 1 or 2 of the army in play, drawing both when either is missing.
  Perk* GetPerk(int32_t number);
  void SaveProposedPerk(PerkID perkID, int32_t number);
  PerkID GetProposedPerk(int32_t number) const;
  Perk* FindPerkByID(PerkID id) const;
  void StartRefresh();
  void ConfirmRefreshPerk();
  void RefreshPerks();
  // Adds the owned perks of that army to its bonus table.
  void CalculateBonuses(bool evil);
  void Reset();

 private:
  static std::string OfferKey(bool evil, int32_t number);
};

}  // namespace hs
