/*
 * Runs the buying and opening of chests, with the chests held, the chests opened and the price
 * step all kept in the save. BuyChest takes the currency, raises the step and adds a chest;
 * OpenChest draws a reward, removes a chest and adds to the counter that earns the counter reward.
 * The draw goes from GetRandomReward through Candidates to PickReward. ChestManager passes calls
 * on to the chest of the current location and does nothing where there is none.
 */
#include "progression/chest.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "progression/reward.h"

namespace hs {

namespace {
// Indexed by the ChestID value, so the order must follow the enum. The names are also save-key
// prefixes: changing one orphans the saved counts.
constexpr const char* kChestNames[] = {"None", "SeasonalChest"};
}

std::string Chest::Key(const char* suffix) const {
  const auto i = static_cast<size_t>(chestID);
  // A value outside the table, negative ones included since the cast makes them huge, uses the
  // "None" prefix. The seasonal chest's count is stored as "SeasonalChestAmount".
  return std::string(i < std::size(kChestNames) ? kChestNames[i] : "None") + suffix;
}

int32_t Chest::GetChestAmount() const { return GetSaveManager()->GetSaveData(Key("Amount")); }
void Chest::SetChestAmount(int32_t n) {
  GetSaveManager()->SaveData(Key("Amount"), n);
  Changed();
}
int32_t Chest::GetChestCounter() const { return GetSaveManager()->GetSaveData(Key("Counter")); }
void Chest::SetChestCounter(int32_t n) {
  GetSaveManager()->SaveData(Key("Counter"), n);
  Changed();
}
int32_t Chest::GetChestIncreasedCostAmount() const { return GetSaveManager()->GetSaveData(Key("IncreasedCost")); }
// Doesn't call Changed, unlike the other setters; in BuyChest the AddChestAmount that follows does
// so.
void Chest::SetChestIncreasedCostAmount(int32_t n) { GetSaveManager()->SaveData(Key("IncreasedCost"), n); }

void Chest::Changed() const {
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Rewards);
}

double Chest::GetCost() const {
  if (!increasedCost || costAmountIncreased.empty()) return costAmount;
  const size_t k = static_cast<size_t>(std::max(0, GetChestIncreasedCostAmount()));
  // Past the last step the price stays there. With prices 10, 20, 30, the first purchase costs 10,
  // the third 30 and the sixth still 30.
  return costAmountIncreased[std::min(k, costAmountIncreased.size() - 1)];
}

double Chest::GetCostPlayerAmount() const {
  const GameManager* gm = GetGameManager();
  if (!gm) return 0;
  if (costType == CostsType::SeasonalCurrency) return gm->GetSeasonalCurrency();
  if (costType == CostsType::Gems) return gm->GetGems();
  // Other currencies count as nothing held, so any price above 0 is out of reach.
  return 0;
}

std::string Chest::GetCostAsText() const {
  return ConvertNumberToNiceNumber(GetCostPlayerAmount()) + "/" + ConvertNumberToNiceNumber(GetCost());
}

void Chest::BuyChest() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  if (GetCostPlayerAmount() >= GetCost()) {
    // Read before the step is raised below, so this purchase pays the current price. The fraction
    // is dropped only from what is paid: at 12.5 the player must hold at least 12.5 and pays 12.
    const auto price = static_cast<int32_t>(std::trunc(GetCost()));
    if (costType == CostsType::SeasonalCurrency) gm->SetSeasonalCurrency(gm->GetSeasonalCurrency() - price);
    else if (costType == CostsType::Gems) gm->AddGems(-price);
    if (increasedCost) SetChestIncreasedCostAmount(GetChestIncreasedCostAmount() + 1);
    AddChestAmount(1);
    return;
  }
  if (costType == CostsType::SeasonalCurrency || costType == CostsType::Gems) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = costType;
    gm->notices.ShowNotification(r);
  }
}

void Chest::OpenChest() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  if (GetChestAmount() <= 0) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = CostsType::Chests;
    gm->notices.ShowNotification(r);
    return;
  }
  // The draw comes before the count is lowered, so a chest with nothing left to give is not used
  // up.
  if (const Reward* reward = GetRandomReward()) {
    AddChestAmount(-1);
    gm->OpenChest(reward);
    reward->GiveReward();
    AddChestCounter(1);
  }
  Changed();
}

std::vector<const Reward*> Chest::Candidates() const {
  std::vector<const Reward*> out;
  for (const Reward* r : rewards) {
    if (!r) continue;
    // Items and skins leave the draw once owned; other kinds of reward can come up again and
    // again.
    if ((r->rewardType == RewardType::Item || r->rewardType == RewardType::Skin) && r->IsUnlocked()) continue;
    out.push_back(r);
  }
  return out;
}

// Walks the running sum of weights. With weights 50, 30, 20, an r of 0 to 49 gives the first, 50
// to 79 the second and 80 to 99 the third; 100 or more gives null. A candidate of weight 0 is
// never picked.
const Reward* Chest::PickReward(int32_t r) const {
  int32_t sum = 0;
  for (const Reward* c : Candidates()) {
    sum += c->rarityValue;
    if (r < sum) return c;
  }
  return nullptr;
}

const Reward* Chest::GetRandomReward() const {
  int32_t total = 0;
  // Must sum the same candidates that PickReward walks, or r could fall past the end or never
  // reach the last ones.
  for (const Reward* c : Candidates()) total += c->rarityValue;
  if (total <= 0) return nullptr;
  return PickReward(random().Range(0, total));
}

bool Chest::ChestCounterExceeded() const {
  // Reaching the number is enough: with a price of 10, the tenth opened chest makes this true.
  return chestCounterReward && GetChestCounter() >= chestCounterReward->costAmount;
}

void Chest::CheckCounterChestReward() {
  GameManager* gm = GetGameManager();
  if (!gm || !chestCounterReward) return;
  // Claiming is offered only while the reward is still locked and enough chests were opened;
  // otherwise it is just shown.
  NotificationRequest r{!chestCounterReward->IsUnlocked() && ChestCounterExceeded() ? NotificationType::ClaimReward
                                                                                    : NotificationType::ViewReward};
  r.reward = chestCounterReward;
  gm->notices.ShowNotification(r);
}

// Sets the count instead of adding, so 4 held chests become 1. The opened-chest counter is left
// alone, so progress towards the counter reward carries over. Writing to the save directly lets
// Changed run once.
void Chest::ResetChest() {
  GetSaveManager()->SaveData(Key("Amount"), 1);
  GetSaveManager()->SaveData(Key("IncreasedCost"), 0);
  Changed();
}

Chest* ChestManager::GetActiveChest() const {
  const GameManager* gm = GetGameManager();
  const Location* l = gm ? gm->ActiveLocation() : nullptr;
  if (!l) return nullptr;
  return l->locationID == LocationID::GoodSeasonal || l->locationID == LocationID::EvilSeasonal ? seasonalChest : nullptr;
}

void ChestManager::OpenChest() {
  if (Chest* c = GetActiveChest()) c->OpenChest();
}
void ChestManager::BuyChest() {
  if (Chest* c = GetActiveChest()) c->BuyChest();
}
void ChestManager::CheckCounterChestReward() {
  if (Chest* c = GetActiveChest()) c->CheckCounterChestReward();
}

}  // namespace hs
