/*
 * Turns a running game into a list of samples and a list of milestones, then into JSON text. After
 * each frame the recorder first compares the game with what it remembered from the frame before
 * and logs a milestone for each change, then takes a sample if one is due. That order matters,
 * because the samples copy the fight totals the comparison has just updated. Finish closes the
 * series and must come before writing, since it sets the end time and the stop reason that the
 * report includes.
 */
#include "app/run_report.h"

#include <cmath>
#include <fstream>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "journey/location_id.h"
#include "platform/engine/log.h"

namespace hs {
namespace {

const char* Army(bool evil) { return evil ? "evil" : "good"; }

// JSON has no NaN or infinity: such a value is written as null (and the endurance run
// reports it as a fault).
nlohmann::json Num(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }

}  // namespace

// Static, so it cannot see the recorder's fight totals; AfterFrame and Finish fill those in on the
// stored copy. Without a game manager or save manager the sample carries only its time, and the
// rest stays at the defaults.
RunSample RunRecorder::Sample(Game& game, double t) {
  RunSample s;
  s.t = t;
  GameManager* gm = game.gameManager();
  if (!gm || !gm->saveManager) return s;
  SaveManager& save = *gm->saveManager;
  s.evil = gm->IsInVillainMode();
  s.goodDistance = gm->goodDistance;
  s.evilDistance = gm->evilDistance;
  s.goodGold = save.GetSaveDataDouble("GoodGold");
  s.evilGold = save.GetSaveDataDouble("EvilGold");
  s.gems = gm->GetGems();
  s.goodEarned = gm->GetEarnedGoodBossPoints();
  s.goodUnearned = gm->GetUnearnedGoodBossPoints();
  s.evilEarned = gm->GetEarnedEvilBossPoints();
  s.evilUnearned = gm->GetUnearnedEvilBossPoints();
  if (const EntityManager* em = gm->entityManager) {
    s.goodDps = em->GetTotalDPS(false);
    s.evilDps = em->GetTotalDPS(true);
    if (const PlayerEntity* hero = em->GetPrimaryPlayer()) s.tapDamage = hero->GetDamage();
  }
  s.prestige = gm->GetPrestigelevel();
  s.kills = save.GetSaveData("EnemiesKilled");
  s.bosses = save.GetSaveData("BossesKilled");
  return s;
}

void RunRecorder::Add(double t, std::string kind, bool evil, double value, std::string detail) {
  milestones_.push_back({t, std::move(kind), Army(evil), value, std::move(detail)});
}

// The pointer refers into the milestone vector, so a later Add may invalidate it. An empty army
// matches both.
const Milestone* RunRecorder::First(const std::string& kind, const std::string& army) const {
  for (const Milestone& m : milestones_)
    if (m.kind == kind && (army.empty() || m.army == army)) return &m;
  return nullptr;
}

void RunRecorder::Watch(Game& game, double t) {
  GameManager* gm = game.gameManager();
  // Nothing is remembered before the game has started, so the baseline below is taken from a
  // started game.
  if (!gm || !gm->saveManager || !gm->GameStarted()) return;
  const EntityManager* em = gm->entityManager;
  const LevelManager* level = gm->levelManager;
  const bool evil = gm->IsInVillainMode();
  const bool bossMode = gm->IsInBossMode();
  const int32_t bossesKilled = gm->saveManager->GetSaveData(bossesKilledKey_);
  const int32_t prestige = gm->GetPrestigelevel();
  const bool swapReady = gm->GetKillCount() >= gm->GetKillCountTarget();
  const int32_t swaps = gm->GetKillCountAmount();
  const bool charging = level && level->IsCharging();
  const bool over = level && level->IsBattleOver();
  const bool atBattlefield = level && level->activeLocation && level->activeLocation->IsBattlefield();
  // An ordinary enemy alive at the front of its group on the road (outside boss fights): the
  // time counts from one frame to the next, and a kill that ends such a stretch counts with it.
  const int32_t kills = gm->saveManager->GetSaveData(enemiesKilledKey_);
  const EnemyEntity* front = em ? em->GetFirstActiveEnemy() : nullptr;
  const bool fighting = gm->IsMainLocation() && !bossMode && level && !level->IsTravelling() &&
                        !gm->IsSwapping() && front && !front->IsDead() && !front->IsBoss() && !front->IsGameEvent() &&
                        !front->IsTower();
  // The previous frame's state decides whether the elapsed time counts. If an enemy stood in front
  // at t = 10.00 with 7 kills and the next frame at 10.02 shows 8, this adds 0.02 s and one kill,
  // even though that enemy is now gone. A kill count that drops adds nothing.
  if (primed_ && fighting_) {
    fightSeconds_ += t - lastT_;
    if (kills > kills_) fightKills_ += kills - kills_;
  }
  fighting_ = fighting, kills_ = kills, lastT_ = t;
  // The first frame only sets the baseline: places already open, or a battle already under way,
  // must not show up as new milestones.
  if (!primed_) {
    primed_ = true;
    evil_ = evil, bossMode_ = bossMode, bossesKilled_ = bossesKilled, prestige_ = prestige;
    swapReady_ = swapReady, swaps_ = swaps, charging_ = charging, over_ = over, atBattlefield_ = atBattlefield;
    bossDistance_ = em ? em->GetNextBossDistance() : 0;
    if (level)
      for (const auto* list : {&level->goodLocations, &level->evilLocations})
        for (const Location* l : *list) unlocked_[static_cast<int32_t>(l->locationID)] = l->IsLocationUnlocked();
    return;
  }
  // Bosses: boss mode starts when one is placed and ends when it is removed, beaten or not.
  if (bossMode && !bossMode_) {
    // The distance is kept from the start of the fight, for use when the fight ends. Clearing the
    // win flag has to precede the kill check, or a boss beaten in the frame it appeared would
    // count as lost.
    bossDistance_ = em ? em->GetNextBossDistance() : 0;
    bossWon_ = false;
  }
  // During a fight a rise in the count only marks the win, and the milestone waits for boss mode
  // to end. With boss mode off in both frames no such end will follow, so it is logged at once.
  if (bossesKilled > bossesKilled_) {
    if (bossMode || bossMode_) bossWon_ = true;
    else Add(t, "boss_beaten", evil_, bossDistance_);
  }
  // Uses the previous frame's army, since the army may have changed in the same frame the fight
  // ended.
  if (!bossMode && bossMode_) Add(t, bossWon_ ? "boss_beaten" : "boss_lost", evil_, bossDistance_);
  // A prestige reset may also change the army: it is not a swap.
  if (prestige > prestige_) {
    Add(t, "prestige", evil, prestige);
  } else if (evil != evil_) {
    Add(t, "swap", evil, swaps, std::string("to ") + Army(evil));
  }
  // A frame in which the prestige level changed is left out.
  if (swapReady && !swapReady_ && prestige == prestige_) Add(t, "swap_available", evil, swaps);
  if (atBattlefield && !atBattlefield_) Add(t, "battlefield_reached", evil);
  if (charging && !charging_) {
    Add(t, "battle_ordered", evil, 0,
        em ? fmt::format("good dps {:.4g}, evil dps {:.4g}", em->GetTotalDPS(false), em->GetTotalDPS(true)) : "");
  }
  if (over && !over_) Add(t, "battle_won", level->EvilVictory(), 0, level->EvilVictory() ? "evil" : "good");
  // Places: looked at once a simulated second.
  if (level && t + 1e-9 >= nextPlaceScan_) {
    // Rounds to the next whole second, whatever the frame length: a scan at 12.34 makes the next
    // one due at 13.
    nextPlaceScan_ = std::floor(t) + 1.0;
    for (const auto* list : {&level->goodLocations, &level->evilLocations})
      for (const Location* l : *list) {
        const bool open = l->IsLocationUnlocked();
        // A place not in the map yet is inserted as closed, so it is reported if it is already
        // open.
        bool& was = unlocked_[static_cast<int32_t>(l->locationID)];
        if (open && !was) Add(t, "place_unlocked", l->IsEvil(), l->GetLocationDistance(), std::string(LocationName(l->locationID)));
        was = open;
      }
  }
  // Must stay last: each comparison above needs the old values.
  evil_ = evil, bossMode_ = bossMode, bossesKilled_ = bossesKilled, prestige_ = prestige;
  swapReady_ = swapReady, swaps_ = swaps, charging_ = charging, over_ = over, atBattlefield_ = atBattlefield;
}

void RunRecorder::AfterFrame(Game& game, double t) {
  Watch(game, t);
  if (t + 1e-9 >= nextSample_) {
    samples_.push_back(Sample(game, t));
    samples_.back().fightSeconds = fightSeconds_, samples_.back().fightKills = fightKills_;
    // Steps from the due time, not from t, so late frames do not add up: with 60 s spacing, a
    // sample taken at 60.01 is still followed by one due at 120.
    nextSample_ += every_;
  }
}

void RunRecorder::Finish(Game& game, double t, const std::string& stoppedBy) {
  // Skips the closing sample when the last frame already took one at this time.
  if (samples_.empty() || samples_.back().t < t - 1e-9) {
    samples_.push_back(Sample(game, t));
    samples_.back().fightSeconds = fightSeconds_, samples_.back().fightKills = fightKills_;
  }
  stoppedBy_ = stoppedBy;
  end_ = t;
}

nlohmann::json RunRecorder::ToJson() const {
  nlohmann::json j;
  j["run"] = run;
  j["run"]["simulatedSeconds"] = end_;
  j["run"]["stoppedBy"] = stoppedBy_;
  j["columns"] = {"t",          "army",       "goodDistance", "evilDistance", "goodGold",  "evilGold",
                  "gems",       "goodEarned", "goodUnearned", "evilEarned",   "evilUnearned", "goodDps",
                  "evilDps",    "tapDamage",  "prestige",     "kills",        "bosses",
                  "fightSeconds", "fightKills"};
  nlohmann::json rows = nlohmann::json::array();
  // The order must match the column names above, because a row carries values without keys.
  for (const RunSample& s : samples_)
    rows.push_back({s.t, Army(s.evil), Num(s.goodDistance), Num(s.evilDistance), Num(s.goodGold), Num(s.evilGold),
                    s.gems, s.goodEarned, s.goodUnearned, s.evilEarned, s.evilUnearned, Num(s.goodDps),
                    Num(s.evilDps), Num(s.tapDamage), s.prestige, s.kills, s.bosses,
                    Num(s.fightSeconds), s.fightKills});
  j["samples"] = std::move(rows);
  nlohmann::json ms = nlohmann::json::array();
  for (const Milestone& m : milestones_)
    ms.push_back({{"t", m.t}, {"kind", m.kind}, {"army", m.army}, {"value", m.value}, {"detail", m.detail}});
  j["milestones"] = std::move(ms);
  return j;
}

bool RunRecorder::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log().error("report: cannot write {}", path);
    return false;
  }
  // One sample and one milestone a line: easy to read and to diff.
  const nlohmann::json j = ToJson();
  // The outer object is laid out by hand to control the line breaks; a new top-level key in ToJson
  // must be added here too, or it never reaches the file.
  out << "{\n\"run\": " << j["run"].dump() << ",\n\"columns\": " << j["columns"].dump() << ",\n\"samples\": [";
  bool first = true;
  for (const auto& row : j["samples"]) out << (first ? "\n" : ",\n") << row.dump(), first = false;
  out << "\n],\n\"milestones\": [";
  first = true;
  for (const auto& m : j["milestones"]) out << (first ? "\n" : ",\n") << m.dump(), first = false;
  out << "\n]\n}\n";
  // Flushed before the check, so that a failure to write buffered text, such as on a full disk, is
  // noticed here.
  out.flush();
  if (!out) {
    Log().error("report: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace hs
