// The wallets and journey counters of the game manager. Every value lives in the store
// except the two distances; every currency write raises updateCurrency.
#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "services/bundles.h"
#include "core/save_manager.h"
#include "progression/chest.h"
#include "progression/quest_manager.h"
#include "journey/bonus_manager.h"
#include "progression/achievement_manager.h"
#include "progression/statistics.h"
#include "services/game_services.h"

namespace hs {

namespace {

// Whole metres, truncated toward zero; a damaged (not a number) distance counts as 0 and
// one beyond the 32-bit range as its end.
int32_t WholeMetres(double d) {
  // NaN is tested first because it fails both range comparisons below and would reach the cast,
  // whose result is then undefined.
  if (std::isnan(d)) return 0;
  // Both range ends are caught before the cast, since converting an out-of-range double to an
  // integer is undefined. A distance of 3e9 gives 2147483647.
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

// Does nothing while the game manager or its achievement manager is missing, so the wallet setters
// may run before achievements exist.
void Report(AchievementID id, double amount) {
  if (GameManager* gm = GameManager::gameManager; gm && gm->achievementManager)
    gm->achievementManager->CompleteAchievement(id, amount);
}

}  // namespace

// Each army has its own wallet, and the one read here is that of the army in play. Code that needs
// a particular side must read the key itself, as AddGold does.
double GameManager::GetGold() const {
  return saveManager->GetCheckedDouble(IsInVillainMode() ? "EvilGold" : "GoodGold");
}

void GameManager::SetGold(double amount, bool evil) {
  // The store is written before the stale mark and the event, so a listener that reads the gold
  // back sees the new amount.
  saveManager->SaveCheckedDouble(evil ? "EvilGold" : "GoodGold", amount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
  // GetGold supplies the reported amount, so this is the wallet of the army in play, whichever
  // side was just written.
  CheckGoldAchievement();
}

void GameManager::AddGold(double amount) { AddGold(amount, IsInVillainMode()); }

void GameManager::AddGold(double amount, bool evil) {
  // Reads the wallet named by `evil` directly. GetGold would follow the army in play and could add
  // one side's gold to the other's balance.
  SetGold(saveManager->GetCheckedDouble(evil ? "EvilGold" : "GoodGold") + amount, evil);
  // Only additions reach the gold statistics; a direct SetGold changes the balance without being
  // counted.
  Statistics::CountGold(*saveManager, evil, amount);
  PulseCounter(kPulseGold);
}

int32_t GameManager::GetGems() const { return saveManager->GetCheckedCount("Gems"); }

void GameManager::SetGems(int32_t gemAmount) {
  saveManager->SaveData("Gems", gemAmount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}

void GameManager::AddGems(int32_t gemAmount) {
  // The sum goes through AddSaturated instead of a plain int32_t addition, whose overflow would be
  // undefined.
  SetGems(SaveManager::AddSaturated(GetGems(), gemAmount));
  PulseCounter(kPulseGems);
}

// A counter that matches none of the three constants is ignored.
void GameManager::PulseCounter(int32_t counter) {
  if (counter == kPulseGold) notices.RequestScreen(ScreenRequest::PulseGold);
  else if (counter == kPulseGems) notices.RequestScreen(ScreenRequest::PulseGems);
  else if (counter == kPulseBossPoints) notices.RequestScreen(ScreenRequest::PulseBossPoints);
}

int32_t GameManager::GetEarnedBossPoints() const {
  return IsInVillainMode() ? GetEarnedEvilBossPoints() : GetEarnedGoodBossPoints();
}
int32_t GameManager::GetUnearnedBossPoints() const {
  return IsInVillainMode() ? GetUnearnedEvilBossPoints() : GetUnearnedGoodBossPoints();
}
// Good and evil, earned and unearned points sit under four separate keys. Setting one never
// changes another, so turning unearned points into earned ones takes two writes.
int32_t GameManager::GetEarnedGoodBossPoints() const { return saveManager->GetCheckedCount("GoodBossPoints"); }
int32_t GameManager::GetEarnedEvilBossPoints() const { return saveManager->GetCheckedCount("EvilBossPoints"); }
int32_t GameManager::GetUnearnedGoodBossPoints() const { return saveManager->GetCheckedCount("TempGoodBossPoints"); }
int32_t GameManager::GetUnearnedEvilBossPoints() const { return saveManager->GetCheckedCount("TempEvilBossPoints"); }

void GameManager::SetEarnedGoodBossPoints(int32_t amount) {
  saveManager->SaveData("GoodBossPoints", amount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}
void GameManager::SetEarnedEvilBossPoints(int32_t amount) {
  saveManager->SaveData("EvilBossPoints", amount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}
void GameManager::SetUnearnedGoodBossPoints(int32_t amount) {
  saveManager->SaveData("TempGoodBossPoints", amount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}
void GameManager::SetUnearnedEvilBossPoints(int32_t amount) {
  saveManager->SaveData("TempEvilBossPoints", amount);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}

// Follows the army in play, while the setters above name their side and request no pulse.
void GameManager::SetEarnedBossPoints(int32_t amount) {
  if (IsInVillainMode()) SetEarnedEvilBossPoints(amount);
  else SetEarnedGoodBossPoints(amount);
  PulseCounter(kPulseBossPoints);
}

void GameManager::AddEarnedBossPoints(int32_t amount) {
  SetEarnedBossPoints(SaveManager::AddSaturated(GetEarnedBossPoints(), amount));
  PulseCounter(kPulseGems);
}
// Credits the good side whichever army is played, unlike AddEarnedBossPoints.
void GameManager::AddGoodEarnedBossPoints(int32_t amount) {
  SetEarnedGoodBossPoints(SaveManager::AddSaturated(GetEarnedGoodBossPoints(), amount));
  PulseCounter(kPulseGems);
}
void GameManager::AddEvilEarnedBossPoints(int32_t amount) {
  SetEarnedEvilBossPoints(SaveManager::AddSaturated(GetEarnedEvilBossPoints(), amount));
  PulseCounter(kPulseGems);
}

void GameManager::SetUnearnedBossPoints(int32_t amount, bool evil) {
  if (evil) SetUnearnedEvilBossPoints(amount);
  else SetUnearnedGoodBossPoints(amount);
}

// The same `evil` picks both the counter read and the counter written; mixing sides would
// overwrite one army's points with the other's total.
void GameManager::AddUnearnedBossPoints(int32_t amount, bool evil) {
  SetUnearnedBossPoints(
      SaveManager::AddSaturated(evil ? GetUnearnedEvilBossPoints() : GetUnearnedGoodBossPoints(), amount), evil);
}

int32_t GameManager::GetVictoryCount(bool evil) const {
  return saveManager->GetCheckedCount(evil ? "EvilVictories" : "GoodVictories");
}

void GameManager::IncreaseVictoryCount() {
  // The winner comes from the entity manager, not from the army in play. Without an entity manager
  // the victory counts as evil.
  const bool evilWon = entityManager ? entityManager->EvilVictory() : true;
  saveManager->SaveData(evilWon ? "EvilVictories" : "GoodVictories", SaveManager::AddSaturated(GetVictoryCount(evilWon), 1));
}

int32_t GameManager::GetKillCount() const { return saveManager->GetCheckedCount(killCountKey_); }
void GameManager::SetKillCount(int32_t n) {
  saveManager->SaveData(killCountKey_, n);
  notices.MarkStale(Shown::Kills);
}
// This stored number is a position in the killCountTarget table, not a number of kills;
// GetKillCountTarget turns it into one.
int32_t GameManager::GetKillCountAmount() const { return saveManager->GetCheckedCount(killTargetKey_); }
void GameManager::SetKillCountAmount(int32_t n) {
  saveManager->SaveData(killTargetKey_, n);
  notices.MarkStale(Shown::Kills);
}
void GameManager::IncreaseKillCountTarget() { SetKillCountAmount(SaveManager::AddSaturated(GetKillCountAmount(), 1)); }

int32_t GameManager::GetKillCountTarget() const {
  // An empty table must leave here: `last` would be -1, and std::clamp requires its lower bound
  // not to exceed the upper one.
  if (killCountTarget.empty()) return 0;
  const int32_t last = static_cast<int32_t>(killCountTarget.size()) - 1;
  // Positions past the table keep using its last target. With five targets a stored 7 reads entry
  // 4, and a stored -1 reads entry 0.
  const int32_t index = std::clamp(GetKillCountAmount(), 0, last);
  return killCountTarget[static_cast<size_t>(index)];
}

// Grows by 0.2 for each step of the target position. The product is made in float and then
// widened, so step 3 gives about 0.6000000238, not exactly 0.6.
double GameManager::GetSwapModifier() const {
  return static_cast<double>(static_cast<float>(GetKillCountAmount()) * 0.2f);
}

double GameManager::GetDistance() const { return IsInVillainMode() ? evilDistance : goodDistance; }

// Changes only the distance in memory; it reaches the store when SaveDistance runs.
void GameManager::SetDistance(double d) {
  if (IsInVillainMode()) evilDistance = d;
  else goodDistance = d;
  Report(AchievementID::AchievementDistance, d);
}

void GameManager::SaveDistance() {
  saveManager->SaveDataDouble("GoodDistance", goodDistance);
  saveManager->SaveDataDouble("EvilDistance", evilDistance);
  // Both distances are stored, but only that of the army in play is sent as a score, in whole
  // metres: 1234.9 is reported as 1234.
  const int64_t score = WholeMetres(GetDistance());
  if (playGameServices) playGameServices->ReportDistanceScore(score);
  if (gameCenter) gameCenter->ReportDistanceScore(score);
}

int32_t GameManager::GetPrestigelevel() const { return saveManager->GetCheckedCount(prestigeKey_); }
void GameManager::IncreasePrestigeLevel() {
  saveManager->SaveData(prestigeKey_, SaveManager::AddSaturated(GetPrestigelevel(), 1));
}

// A complete multiplier: level 0 gives 1.0 and level 5 gives 1.5.
double GameManager::GetPrestigeGoldBonus() const {
  return static_cast<double>(1.0f + 0.1f * static_cast<float>(GetPrestigelevel()));
}

// A bare fraction without the leading 1 of the gold bonus: level 0 gives 0 and level 4 gives about
// 0.6.
double GameManager::GetPrestigeDPSBonus() const {
  return static_cast<double>(0.15f * static_cast<float>(GetPrestigelevel()));
}

int32_t GameManager::GetSeasonalCurrency() const { return saveManager->GetCheckedCount("SeasonalCurrency"); }

void GameManager::SetSeasonalCurrency(int32_t n) {
  saveManager->SaveData("SeasonalCurrency", n);
  notices.MarkStale(Shown::Currency);
  updateCurrency.Raise();
}

void GameManager::IncreaseSeasonCurrency(int32_t n) {
  // Earnings outside an active event are dropped, not kept for the next one.
  if (IsSeasonalEventActive()) SetSeasonalCurrency(SaveManager::AddSaturated(GetSeasonalCurrency(), n));
}

// Either army's unlock is enough, whichever army is in play.
bool GameManager::CanPlayerPlaySeasonalEvent() const {
  return IsSeasonalEventActive() &&
         (saveManager->GetSaveData("EvilCursesUnlocked") == 1 || saveManager->GetSaveData("GoodBarracksUnlocked") == 1);
}

void GameManager::BuySeasonalPackage() {
  // Without a bundle manager or a seasonal item nothing is claimed.
  if (const IAPItem* seasonalIAP = bundleManager ? bundleManager->SeasonalIAP() : nullptr) seasonalIAP->ClaimReward();
}

bool GameManager::CanPlayerPlayEvents() const {
  return saveManager->GetSaveData(evilEventsKey_) == 1 || saveManager->GetSaveData(goodEventsKey_) == 1;
}

void GameManager::CheckSeasonalEvent() {
  if (!IsSeasonalEventActive()) return;
  const auto current = static_cast<int32_t>(currentSeasonalEvent);
  // The stored event number makes the reset happen once per change of event. Later calls during
  // the same event stop here, so the currency earned in it survives a restart.
  if (saveManager->GetSaveData("CurrentSeasonalEvent") == current) return;
  saveManager->SaveData("CurrentSeasonalEvent", current);
  // A new event starts from zero currency and a reset seasonal chest, so nothing carries over from
  // the previous one.
  SetSeasonalCurrency(0);
  if (chestManager)
    if (Chest* chest = chestManager->GetSeasonalChest()) chest->ResetChest();
}

bool GameManager::IsGoldDoubled() const {
  // The item's own "Unlocked" mark of the Good side.
  return !goldenDevilItem.empty() && saveManager->GetSaveData(goldenDevilItem + "UnlockedGood") == 1;
}

// --- Growth with distance ----------------------------------------------------------------

double GameManager::DistanceGrowth(double distance) {
  // Growth moves in steps of five whole metres, beginning at 10. From 10 to 14 metres there is one
  // factor (10 / 5 - 1), giving 1.33; at 100 metres there are 19, giving about 225.
  const int32_t b = WholeMetres(distance);
  if (b < 10) return 1.0;
  // The float constant is widened once, so float's rounding of 1.33 is part of every result. A
  // double 1.33 would shift health, gold and prices, most of all at long distances.
  const double m = static_cast<double>(1.33f);
  double g = 1.0;
  // Past about 12,000 metres the factor is infinite; stop multiplying there.
  for (int32_t i = 0, n = b / 5 - 1; i < n && std::isfinite(g); ++i) g *= m;
  return g;
}

// The flat 300 does not grow: the first ten metres give 340, and 10 metres gives about 353.2.
double GameManager::GenerateEnemyMaxHealth() const { return 300.0 + 40.0 * DistanceGrowth(GetDistance()); }

double GameManager::CalculateBaseGoldPerEnemy() const {
  // The bonus is in percent while the quest boost is a fraction; a missing manager adds nothing.
  const double goldBonus = bonusManager ? bonusManager->GetBonus(BonusID::BonusGold) : 0.0;
  // 0.15 per quest gold level of the army in play.
  const double questGoldBoost = questManager ? questManager->GetQuestGoldBoost() : 0.0;
  // The two bonuses are added together before multiplying: a 50 percent bonus with a quest boost
  // of 0.3 gives 1.8, not 1.95.
  double gold = DistanceGrowth(GetDistance()) * GetPrestigeGoldBonus() * (1.0 + goldBonus / 100.0 + questGoldBoost);
  if (saveManager->GetSaveData("GoldTime") > 0) gold *= 1.5;  // the advert gold boost has time left
  // Stacks with the advert boost: both together triple the gold.
  if (IsGoldDoubled()) gold *= 2.0;
  return gold;
}

// Worth 40 enemies at the current distance, including any advert boost and doubling. A mine bonus
// of 25 raises that to 50 enemies.
double GameManager::GetGoldForMine() const {
  const double mineBonus = bonusManager ? bonusManager->GetBonus(BonusID::BonusGoldMine) : 0.0;
  return CalculateBaseGoldPerEnemy() * 40.0 * (1.0 + mineBonus / 100.0);
}

// Worth 200 enemies; the mine bonus plays no part.
double GameManager::GetGoldForGoldRain() const { return CalculateBaseGoldPerEnemy() * 200.0; }

double GameManager::CalculateItemOfTheDayPrice(bool evil) const {
  // Uses the distance of the side asked for, but leaves out the gold bonus, quest boost and advert
  // boost, so those make the item easier to afford. At prestige 0 and under 10 metres the price is
  // 10,000, or 20,000 with doubled gold.
  double price = DistanceGrowth(evil ? evilDistance : goodDistance) * GetPrestigeGoldBonus() * 10000.0;
  if (IsGoldDoubled()) price *= 2.0;
  return price;
}

std::string GameManager::ConvertIntToTime(int32_t intToConvert, int32_t size, bool showSeconds) {
  // Each remainder removes the larger units first: 93784 splits into 1 day, 2 hours, 3 minutes and
  // 4 seconds.
  const int32_t days = intToConvert / 86400;
  const int32_t hours = intToConvert % 86400 / 3600;
  const int32_t minutes = intToConvert % 3600 / 60;
  const int32_t seconds = intToConvert % 60;
  // The tag is left without its closing bracket, which each unit text below supplies. Only the
  // unit words take `size`; the numbers stay outside the tags.
  const std::string open = "<size=" + std::to_string(size);
  std::string out;
  // Units that are zero are left out, so zero or negative input gives an empty string, as does 45
  // seconds when showSeconds is off.
  if (days > 0) out += std::to_string(days) + open + ">天 </size>";
  if (hours > 0) out += std::to_string(hours) + open + ">小时 </size>";
  if (minutes > 0) out += std::to_string(minutes) + open + ">分钟 </size>";
  if (showSeconds && seconds > 0) out += std::to_string(seconds) + open + ">秒</size>";
  return out;
}

// --- Achievement reports ---------------------------------------------------------------

void GameManager::CheckDistanceAchievement() { Report(AchievementID::AchievementDistance, GetDistance()); }

void GameManager::CheckPrestigeAchievement() { Report(AchievementID::AchievementBattles, GetPrestigelevel()); }

// Covers distance and prestige only; gold and kills are reported by CheckJourneyAchievements.
void GameManager::CheckAllAchievements() {
  CheckDistanceAchievement();
  CheckPrestigeAchievement();
}

// This running total is separate from the kill count that SetKillCount changes.
void GameManager::TrackEnemyKill() {
  saveManager->SaveData("EnemiesKilled", SaveManager::AddSaturated(saveManager->GetCheckedCount("EnemiesKilled"), 1));
  CheckKillsAchievement();
}

// A boss adds to its own total only; this call leaves EnemiesKilled alone.
void GameManager::TrackBossKill() {
  saveManager->SaveData("BossesKilled", SaveManager::AddSaturated(saveManager->GetCheckedCount("BossesKilled"), 1));
  CheckKillsAchievement();
}

void GameManager::CheckKillsAchievement() {
  Report(AchievementID::AchievementBossesKilled, saveManager->GetSaveData("BossesKilled"));
  Report(AchievementID::AchievementEnemiesKilled, saveManager->GetSaveData("EnemiesKilled"));
}

// Reports the present balance of the army in play, not the sum ever earned, so spending lowers the
// amount reported.
void GameManager::CheckGoldAchievement() { Report(AchievementID::AchievementGold, GetGold()); }

void GameManager::CheckLocationAchievements() {
  // Each unlocked location reports its own achievement; the locations join with travel.
}

void GameManager::CheckJourneyAchievements() {
  CheckLocationAchievements();
  CheckGoldAchievement();
  CheckKillsAchievement();
}

}  // namespace hs
