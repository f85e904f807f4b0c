// Time away: gold for the army in play, the timers that run down meanwhile, and the
// once-a-day refresh.
#include <chrono>
#include <cmath>

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "progression/item.h"
#include "progression/research.h"
#include "platform/engine/engine.h"
#include "services/advert_manager.h"

namespace hs {
namespace {

using std::chrono::seconds;

const char* ArmyOfflineKey(bool evil) { return evil ? "EvilOfflineTime" : "GoodOfflineTime"; }

}  // namespace

void GameManager::MarkOffline() {
  if (GetDistance() == 0) return;
  saveManager->SaveDataDateTime(ArmyOfflineKey(IsInVillainMode()), engine().wall().NowUtc());
}

double GameManager::GetOfflineTime(const std::string& offlineName) {
  const auto saved = saveManager->GetSaveDataDateTime(offlineName);
  saveManager->SaveDataString(offlineName, "");
  if (!saved) return 0;
  const double t = std::chrono::duration<double>(engine().wall().NowUtc() - *saved).count();
  lastOfflineAwaySeconds = t;
  return std::min(t, kMaxOfflineSeconds);
}

double GameManager::CalculateGoldOffline() {
  if (GetDistance() == 0) return 0;
  const double t = GetOfflineTime(ArmyOfflineKey(IsInVillainMode()));
  if (t <= 0) return 0;
  const double dps = entityManager ? entityManager->GetTotalDPS(IsInVillainMode()) : 0.0;
  double kills = dps > 0 ? t / (GenerateEnemyMaxHealth() / dps) : 0.0;
  if (kills > 2 * t) kills = 2 * t;
  if (!(kills > 1)) return 0;
  const double bonus = bonusManager ? bonusManager->GetBonus(BonusID::BonusOfflineGold) : 0.0;
  const double gold = kills * CalculateBaseGoldPerEnemy() * 0.25 * (1.0 + bonus / 100.0);
  lastOfflineReport = {lastOfflineAwaySeconds, t, bonus, dps > 0 && t / (GenerateEnemyMaxHealth() / dps) > 2 * t};
  AddGold(gold);
  return t >= 60 ? gold : 0;
}

void GameManager::CalculateGoldOfflineWithMessage(bool state) {
  const double gold = CalculateGoldOffline();
  if (gold > 0) {
    offlineGoldMessage = lastOfflineGoldAmount = gold;
    armySwappedMessage = state;
  }
}

void GameManager::CalculateTimeOffline() {
  CalculateGoldOfflineWithMessage(false);
  const double t = GetOfflineTime("OfflineTime");
  if (advertManager) advertManager->AdjustForOfflineTime(t);
  // The research manager runs the mines, the spells' cooldowns and the countdowns down.
  if (researchManager) researchManager->AdjustForOfflineTime(t);
}

bool GameManager::CanDailyRefresh() const {
  const auto last = saveManager->GetSaveDataDateTime("LastDaily");
  if (!last) return true;
  const WallClock& wall = engine().wall();
  const auto localDay = [&](SystemTime utc) {
    return std::chrono::floor<std::chrono::days>(utc + seconds(wall.UtcOffsetSeconds(utc)));
  };
  return localDay(*last) != localDay(wall.NowUtc());
}

void GameManager::ManageDailyRefresh() {
  if (!CanDailyRefresh()) {
    // A save from before the shop existed already had today's refresh but holds no items
    // of the day: draw them now rather than leaving the shop empty until tomorrow.
    if (itemManager && itemManager->ItemsOfTheDayMissing()) itemManager->RefreshItemOfTheDay();
    return;
  }
  if (itemManager) itemManager->Refresh();
  else if (levelManager)
    for (LocationID shop : {LocationID::GoodShop, LocationID::EvilShop})
      if (Location* l = levelManager->FindLocationById(shop)) l->UnPressLocation();
  const WallClock& wall = engine().wall();
  const SystemTime now = wall.NowUtc();
  const auto offset = seconds(wall.UtcOffsetSeconds(now));
  const SystemTime localMidnight = std::chrono::floor<std::chrono::days>(now + offset);
  saveManager->SaveDataDateTime("LastDaily", localMidnight - offset);
}

int32_t GameManager::GetTimeToNextRefresh() const {
  const WallClock& wall = engine().wall();
  const SystemTime local = wall.NowLocalAsUtcFields();
  const auto sinceMidnight =
      std::chrono::duration_cast<seconds>(local - std::chrono::floor<std::chrono::days>(local)).count();
  return static_cast<int32_t>(90060 - sinceMidnight);
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    // The distances are otherwise saved once a second: leaving must not lose the last one.
    // Before the first frame they are not loaded yet, and the store's are the true ones.
    if (started) SaveDistance();
    MarkOffline();
    saveManager->SaveDataDateTime("OfflineTime", engine().wall().NowUtc());
  } else {
    CalculateTimeOffline();
  }
}

void GameManager::OnApplicationQuit() {
  if (started) SaveDistance();
  MarkOffline();
  saveManager->SaveDataDateTime("OfflineTime", engine().wall().NowUtc());
}

}  // namespace hs
