/*
 * Keeps running totals and records in the save and turns them into the lines of the statistics
 * panel. A routine adds to the time counters and checks both armies' distances once a second,
 * while gold, boss fights and campaign ends are counted when other code calls in. The figures live
 * in the save, so the counting methods can be static.
 */
#include "progression/statistics.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/save_manager.h"

namespace hs {
namespace {

std::string Side(bool evil) { return evil ? "Evil" : "Good"; }

// Adds in 64 bits and clamps, so a counter at 2147483647 stays there when 1 is added instead of
// wrapping to a negative number.
void AddInt(SaveManager& save, std::string_view key, int32_t n) {
  const int64_t v = static_cast<int64_t>(save.GetSaveData(key)) + n;
  save.SaveData(key, static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)));
}

std::string Duration(int32_t seconds) {
  const std::string t = GameManager::ConvertIntToTime(seconds, 26, true);
  return t.empty() ? "0<size=26>秒</size>" : t;
}

}  // namespace

void Statistics::Start() { StartRoutine("StatisticsRoutine", Tick()); }

Routine Statistics::Tick() {
  for (;;) {
    co_await Wait(1.0);
    GameManager* gm = GetGameManager();
    SaveManager* save = GetSaveManager();
    if (!gm || !save) continue;
    AddInt(*save, "StatPlayedSeconds", 1);
    AddInt(*save, "StatCampaignSeconds", 1);
    CountDistance(*save, false, gm->GetGoodDistance());
    CountDistance(*save, true, gm->GetEvilDistance());
  }
}

void Statistics::CountGold(SaveManager& save, bool evil, double amount) {
  // NaN fails the first test and infinity the second; either one, once added, would spoil the
  // saved total for good.
  if (!(amount > 0) || !std::isfinite(amount)) return;
  const std::string key = Side(evil) + "StatGoldEarned";
  save.SaveDataDouble(key, save.GetSaveDataDouble(key) + amount);
}

void Statistics::CountBossMet(SaveManager& save) { AddInt(save, "StatBossesMet", 1); }

void Statistics::CountDistance(SaveManager& save, bool evil, double distance) {
  const std::string key = Side(evil) + "StatBestDistance";
  // Records are stored rounded down: 12.7 against a stored 12 passes the test but leaves 12, and
  // the figure next rises at 13.
  if (std::isfinite(distance) && distance > save.GetSaveDataDouble(key)) save.SaveDataDouble(key, std::floor(distance));
}

void Statistics::EndCampaign(SaveManager& save) {
  const int32_t length = save.GetSaveData("StatCampaignSeconds");
  AddInt(save, "StatCampaigns", 1);
  save.SaveData("StatLastCampaignSeconds", length);
  save.SaveData("StatLongestCampaignSeconds", std::max(length, save.GetSaveData("StatLongestCampaignSeconds")));
  const int32_t shortest = save.GetSaveData("StatShortestCampaignSeconds");
  // Zero stands for no record yet, so a first campaign of 900 seconds sets 900; a plain min would
  // keep the 0.
  save.SaveData("StatShortestCampaignSeconds", shortest > 0 ? std::min(shortest, length) : length);
  // Restarts the counter that Tick raises, after its value has gone into the records.
  save.SaveData("StatCampaignSeconds", 0);
}

std::vector<Statistics::Line> Statistics::Lines(const SaveManager& save) {
  const auto n = [](double v) { return GameClass::ConvertNumberToNiceNumber(v); };
  const auto metres = [&](const char* key) {
    return FormatNumberN(std::floor(save.GetSaveDataDouble(key)), 0) + "米";
  };
  const bool anyCampaign = save.GetSaveData("StatCampaigns") > 0;
  // The army keys spelled out here must match those built from Side in the Count methods, such as
  // Good plus StatGoldEarned.
  return {
      {"游戏时间", Duration(save.GetSaveData("StatPlayedSeconds"))},
      {"击杀敌人", FormatNumberN(save.GetSaveData("EnemiesKilled"), 0)},
      {"遭遇BOSS", FormatNumberN(save.GetSaveData("StatBossesMet"), 0)},
      {"击败BOSS", FormatNumberN(save.GetSaveData("BossesKilled"), 0)},
      {"战斗（声望）", FormatNumberN(save.GetSaveData("Prestige"), 0)},
      {"善军胜利 / 恶军胜利", FormatNumberN(save.GetSaveData("GoodVictories"), 0) + " / " +
                                   FormatNumberN(save.GetSaveData("EvilVictories"), 0)},
      {"善军赚取金币", n(save.GetSaveDataDouble("GoodStatGoldEarned"))},
      {"恶军赚取金币", n(save.GetSaveDataDouble("EvilStatGoldEarned"))},
      {"善军最远距离", metres("GoodStatBestDistance")},
      {"恶军最远距离", metres("EvilStatBestDistance")},
      {"本次征程", Duration(save.GetSaveData("StatCampaignSeconds"))},
      {"上次征程", anyCampaign ? Duration(save.GetSaveData("StatLastCampaignSeconds")) : "—"},
      {"最短 / 最长征程", anyCampaign ? Duration(save.GetSaveData("StatShortestCampaignSeconds")) + " / " +
                                           Duration(save.GetSaveData("StatLongestCampaignSeconds"))
                                     : "—"},
  };
}

}  // namespace hs
