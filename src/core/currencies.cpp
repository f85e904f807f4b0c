// The wallets and journey counters of the game manager. Every value lives in the store
// except the two distances; every currency write raises updateCurrency.
#include <algorithm>

#include "core/game_manager.h"
#include "core/save_manager.h"

namespace hs {

double GameManager::GetGold() const {
  return saveManager->GetSaveDataDouble(IsInVillainMode() ? "EvilGold" : "GoodGold");
}

void GameManager::SetGold(double amount, bool evil) {
  saveManager->SaveDataDouble(evil ? "EvilGold" : "GoodGold", amount);
  updateCurrency.Raise();
}

void GameManager::AddGold(double amount) { AddGold(amount, IsInVillainMode()); }

void GameManager::AddGold(double amount, bool evil) {
  SetGold(saveManager->GetSaveDataDouble(evil ? "EvilGold" : "GoodGold") + amount, evil);
}

int32_t GameManager::GetGems() const { return saveManager->GetSaveData("Gems"); }

void GameManager::SetGems(int32_t gemAmount) {
  saveManager->SaveData("Gems", gemAmount);
  updateCurrency.Raise();
}

void GameManager::AddGems(int32_t gemAmount) { SetGems(GetGems() + gemAmount); }

int32_t GameManager::GetEarnedBossPoints() const {
  return IsInVillainMode() ? GetEarnedEvilBossPoints() : GetEarnedGoodBossPoints();
}
int32_t GameManager::GetUnearnedBossPoints() const {
  return IsInVillainMode() ? GetUnearnedEvilBossPoints() : GetUnearnedGoodBossPoints();
}
int32_t GameManager::GetEarnedGoodBossPoints() const { return saveManager->GetSaveData("GoodBossPoints"); }
int32_t GameManager::GetEarnedEvilBossPoints() const { return saveManager->GetSaveData("EvilBossPoints"); }
int32_t GameManager::GetUnearnedGoodBossPoints() const { return saveManager->GetSaveData("TempGoodBossPoints"); }
int32_t GameManager::GetUnearnedEvilBossPoints() const { return saveManager->GetSaveData("TempEvilBossPoints"); }

void GameManager::SetEarnedGoodBossPoints(int32_t amount) {
  saveManager->SaveData("GoodBossPoints", amount);
  updateCurrency.Raise();
}
void GameManager::SetEarnedEvilBossPoints(int32_t amount) {
  saveManager->SaveData("EvilBossPoints", amount);
  updateCurrency.Raise();
}
void GameManager::SetUnearnedGoodBossPoints(int32_t amount) {
  saveManager->SaveData("TempGoodBossPoints", amount);
  updateCurrency.Raise();
}
void GameManager::SetUnearnedEvilBossPoints(int32_t amount) {
  saveManager->SaveData("TempEvilBossPoints", amount);
  updateCurrency.Raise();
}

void GameManager::SetEarnedBossPoints(int32_t amount) {
  if (IsInVillainMode()) SetEarnedEvilBossPoints(amount);
  else SetEarnedGoodBossPoints(amount);
}

void GameManager::AddEarnedBossPoints(int32_t amount) { SetEarnedBossPoints(GetEarnedBossPoints() + amount); }
void GameManager::AddGoodEarnedBossPoints(int32_t amount) { SetEarnedGoodBossPoints(GetEarnedGoodBossPoints() + amount); }
void GameManager::AddEvilEarnedBossPoints(int32_t amount) { SetEarnedEvilBossPoints(GetEarnedEvilBossPoints() + amount); }

void GameManager::SetUnearnedBossPoints(int32_t amount, bool evil) {
  if (evil) SetUnearnedEvilBossPoints(amount);
  else SetUnearnedGoodBossPoints(amount);
}

void GameManager::AddUnearnedBossPoints(int32_t amount, bool evil) {
  SetUnearnedBossPoints((evil ? GetUnearnedEvilBossPoints() : GetUnearnedGoodBossPoints()) + amount, evil);
}

int32_t GameManager::GetVictoryCount(bool evil) const {
  return saveManager->GetSaveData(evil ? "EvilVictories" : "GoodVictories");
}

int32_t GameManager::GetKillCount() const { return saveManager->GetSaveData("KillCount"); }
void GameManager::SetKillCount(int32_t n) { saveManager->SaveData("KillCount", n); }
int32_t GameManager::GetKillCountAmount() const { return saveManager->GetSaveData("KillCountTarget"); }
void GameManager::SetKillCountAmount(int32_t n) { saveManager->SaveData("KillCountTarget", n); }
void GameManager::IncreaseKillCountTarget() { SetKillCountAmount(GetKillCountAmount() + 1); }

int32_t GameManager::GetKillCountTarget() const {
  if (killCountTarget.empty()) return 0;
  const int32_t last = static_cast<int32_t>(killCountTarget.size()) - 1;
  const int32_t index = std::clamp(GetKillCountAmount(), 0, last);
  return killCountTarget[static_cast<size_t>(index)];
}

double GameManager::GetSwapModifier() const {
  return static_cast<double>(static_cast<float>(GetKillCountAmount()) * 0.2f);
}

double GameManager::GetDistance() const { return IsInVillainMode() ? evilDistance : goodDistance; }

void GameManager::SetDistance(double d) {
  if (IsInVillainMode()) evilDistance = d;
  else goodDistance = d;
}

void GameManager::SaveDistance() {
  saveManager->SaveDataDouble("GoodDistance", goodDistance);
  saveManager->SaveDataDouble("EvilDistance", evilDistance);
}

int32_t GameManager::GetPrestigelevel() const { return saveManager->GetSaveData("Prestige"); }
void GameManager::IncreasePrestigeLevel() { saveManager->SaveData("Prestige", GetPrestigelevel() + 1); }

double GameManager::GetPrestigeGoldBonus() const {
  return static_cast<double>(1.0f + 0.1f * static_cast<float>(GetPrestigelevel()));
}

double GameManager::GetPrestigeDPSBonus() const {
  return static_cast<double>(0.15f * static_cast<float>(GetPrestigelevel()));
}

int32_t GameManager::GetSeasonalCurrency() const { return saveManager->GetSaveData("SeasonalCurrency"); }

void GameManager::SetSeasonalCurrency(int32_t n) {
  saveManager->SaveData("SeasonalCurrency", n);
  updateCurrency.Raise();
}

void GameManager::IncreaseSeasonCurrency(int32_t n) {
  if (IsSeasonalEventActive()) SetSeasonalCurrency(GetSeasonalCurrency() + n);
}

bool GameManager::IsGoldDoubled() const {
  // The gold-doubling item joins with the items; until then nobody owns it.
  return false;
}

}  // namespace hs
