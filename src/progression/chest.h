// Chests: held in a count, bought with a currency (at a rising price when configured) and
// opened one at a time for a reward drawn by weight from the contents, skipping contents
// already owned. Opening enough of them earns the counter reward. The chest manager knows
// which chest belongs to the place the army stands in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "core/notification.h"

namespace hs {

class Reward;

enum class ChestID : int32_t { None = 0, SeasonalChest = 1 };

class Chest : public Cloneable<Chest, GameClass> {
 public:
  ChestID chestID = ChestID::None;
  Reward* chestCounterReward = nullptr;  // its price (ChestCount) is the number of chests to open
  CostsType costType = CostsType::SeasonalCurrency;  // SeasonalCurrency or Gems
  double costAmount = 0;
  bool increasedCost = false;
  std::vector<double> costAmountIncreased;  // the rising price, one step per purchase
  std::string chestName, chestDesc, chestIcon;
  std::vector<Reward*> rewards;             // the contents

  int32_t GetChestAmount() const;
  void SetChestAmount(int32_t n);
  void AddChestAmount(int32_t n) { SetChestAmount(GetChestAmount() + n); }
  int32_t GetChestCounter() const;
  void SetChestCounter(int32_t n);
  void AddChestCounter(int32_t n) { SetChestCounter(GetChestCounter() + n); }
  int32_t GetChestIncreasedCostAmount() const;
  void SetChestIncreasedCostAmount(int32_t n);

  double GetCost() const;
  double GetCostPlayerAmount() const;
  bool CanAfford() const { return GetCostPlayerAmount() >= GetCost(); }
  // "<held>/<price>" in short number form.
  std::string GetCostAsText() const;
  void BuyChest();
  void OpenChest();
  // The weighted draw over the contents not owned yet; none when everything is owned.
  const Reward* GetRandomReward() const;
  // The same walk with a given r from [0, total weight of the candidates).
  const Reward* PickReward(int32_t r) const;
  std::vector<const Reward*> Candidates() const;
  void CheckCounterChestReward();
  bool ChestCounterExceeded() const;
  // A new seasonal event: one chest held, the rising price from its first step again.
  void ResetChest();

 private:
  std::string Key(const char* suffix) const;
  void Changed() const;
};

class ChestManager : public Cloneable<ChestManager, GameClass> {
 public:
  Chest* seasonalChest = nullptr;
  std::vector<Reward*> seasonalRewards;  // the seasonal tab's rewards, for distance or gems

  // The seasonal chest in the seasonal places, none elsewhere.
  Chest* GetActiveChest() const;
  Chest* GetSeasonalChest() const { return seasonalChest; }
  void OpenChest();
  void BuyChest();
  void CheckCounterChestReward();
};

}  // namespace hs
