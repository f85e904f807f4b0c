// The player's statistics: what the game counts already (kills, bosses beaten, victories,
// prestige) and the few counters it keeps for them alone, in the save:
//   "StatPlayedSeconds"            seconds played (both armies)
//   "StatBossesMet"                boss fights started
//   {Side}"StatGoldEarned"         gold earned by each army (double)
//   {Side}"StatBestDistance"       the furthest each army has walked in a campaign (double)
//   "StatCampaignSeconds"          seconds played in the campaign under way
//   "StatCampaigns", "StatLastCampaignSeconds", "StatShortestCampaignSeconds",
//   "StatLongestCampaignSeconds"   the campaigns ended by a battle and their lengths
// They survive restarts and the prestige reset; only the campaign under way starts over.
#pragma once
#include <string>
#include <vector>

#include "core/game_class.h"
#include "platform/engine/routine.h"

namespace hs {

class SaveManager;

class Statistics : public Cloneable<Statistics, GameClass> {
 public:
  void Start() override;

  static void CountGold(SaveManager& save, bool evil, double amount);
  static void CountBossMet(SaveManager& save);
  static void CountDistance(SaveManager& save, bool evil, double distance);
  // A battle ended the campaign: its length joins the campaign records.
  static void EndCampaign(SaveManager& save);

  struct Line {
    std::string label, value;
  };
  // What the statistics panel shows, in order.
  static std::vector<Line> Lines(const SaveManager& save);

 private:
  Routine Tick();
};

}  // namespace hs
