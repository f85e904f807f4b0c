// The report of a headless run: a sample of the journey every simulated minute and the
// milestones with the simulated second they happened at. The recorder only reads the
// game's state; it is called after every frame.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/preference_store.h"

namespace hs {

class Game;

struct RunSample {
  double t = 0;                          // simulated seconds since the start of the run
  bool evil = false;                     // the army in play
  double goodDistance = 0, evilDistance = 0;
  double goodGold = 0, evilGold = 0;
  int32_t gems = 0;
  int32_t goodEarned = 0, goodUnearned = 0, evilEarned = 0, evilUnearned = 0;  // boss points
  double goodDps = 0, evilDps = 0;       // each army's members (EntityManager::GetTotalDPS)
  double tapDamage = 0;                  // one tap of the main hero of the army in play
  int32_t prestige = 0;
  int32_t kills = 0, bosses = 0;         // "EnemiesKilled", "BossesKilled"
  // On the road outside boss fights: the seconds during which an ordinary enemy stood alive at
  // the front of its group, and the ordinary enemies killed there (both counted from the start
  // of the run). Their ratio over a stretch is how long an ordinary enemy took to die.
  double fightSeconds = 0;
  int32_t fightKills = 0;
};

struct Milestone {
  double t = 0;
  std::string kind;     // boss_beaten, boss_lost, place_unlocked, swap_available, swap,
                        // battlefield_reached, battle_ordered, battle_won, prestige
  std::string army;     // "good" / "evil": the army it happened to
  double value = 0;     // boss: its distance; prestige: the new level; swap: the swap count
  std::string detail;   // place name, the winner of a battle, ...
};

class RunRecorder {
 public:
  explicit RunRecorder(double sampleEverySeconds = 60.0) : every_(sampleEverySeconds) {}

  // After each frame, with the simulated time at its end.
  void AfterFrame(Game& game, double t);
  // The last sample at the end of the run and why it stopped.
  void Finish(Game& game, double t, const std::string& stoppedBy);

  const std::vector<RunSample>& samples() const { return samples_; }
  const std::vector<Milestone>& milestones() const { return milestones_; }
  // The first milestone of that kind (optionally of that army), or null.
  const Milestone* First(const std::string& kind, const std::string& army = {}) const;

  // Run description (bot, rate, seed, clock start), written as the report's "run" object.
  nlohmann::json run = nlohmann::json::object();
  nlohmann::json ToJson() const;
  // Writes ToJson() to `path` (pretty, one sample a line); false with a log line on failure.
  bool Write(const std::string& path) const;

  static RunSample Sample(Game& game, double t);

 private:
  void Add(double t, std::string kind, bool evil, double value = 0, std::string detail = {});
  void Watch(Game& game, double t);

  double every_;
  double nextSample_ = 0;
  double nextPlaceScan_ = 0;
  bool primed_ = false;
  // What the last frame showed.
  bool evil_ = false, bossMode_ = false, swapReady_ = false, charging_ = false, over_ = false;
  bool atBattlefield_ = false, bossWon_ = false;
  int32_t bossesKilled_ = 0, prestige_ = 0, bossDistance_ = 0, swaps_ = 0;
  int32_t kills_ = 0;
  double lastT_ = 0;
  bool fighting_ = false;  // the last frame stood before an ordinary enemy
  double fightSeconds_ = 0;
  PrefKey bossesKilledKey_{"BossesKilled"}, enemiesKilledKey_{"EnemiesKilled"};  // read every frame
  int32_t fightKills_ = 0;
  std::map<int32_t, bool> unlocked_;  // LocationID -> open
  std::vector<RunSample> samples_;
  std::vector<Milestone> milestones_;
  std::string stoppedBy_;
  double end_ = 0;
};

}  // namespace hs
