// Research: the lasting, room-bound progression of both armies. Each line is a Research
// record whose level is bought step by step with gold, gems or boss points; its effect
// grows with the level and most lines feed one kind of bonus. A line either takes effect
// at once or counts down (also while the game is closed) and can be finished early for
// gems. Linked lines (one room) count down one at a time. The six spells are research
// lines too (progression/spell_manager.h). Saved per line: "<ResearchID>Unlocked",
// "Level", "CountDown" and, for spells, "CoolDown".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "core/notification.h"
#include "journey/bonus_id.h"
#include "platform/engine/event.h"
#include "platform/store/preference_store.h"
#include "progression/achievement_id.h"
#include "progression/research_id.h"

namespace hs {

class Skeleton;
class Projectile;
class EnemyEntity;

class Research : public Cloneable<Research, GameClass> {
 public:
  // --- Authored (data/research.json); never changed while the game runs. ---
  Skeleton* skeleton = nullptr;        // rig shown on the line's button instead of the icon
  ResearchID researchID = ResearchID::None;
  std::string researchName;
  std::string researchIcon;
  bool alwaysUnlocked = false;         // needs no unlock; level 0 = nobody hired yet
  int32_t coolDown = 0;                // spells: base cooldown in seconds
  BonusID bonusID = BonusID::None;
  BonusType bonusType = BonusType::None;
  bool costsGems = false, costBossPoints = false;  // else the gold of the army in play
  std::vector<double> effectValue;     // the effect at each level
  double unlockCost = 0;
  std::vector<double> cost;            // cost[i]: from level i to i + 1
  bool researchInstantly = false;
  std::vector<int32_t> researchTime;   // countdown from level i to i + 1, seconds
  int32_t unlockResearchTime = 0;
  AchievementID achievementID = AchievementID::None;
  std::vector<Research*> linkedResearch;  // must all be idle before this one counts down
  int32_t fontSize = 25;

  // --- Saved state. ---
  bool IsUnlocked() const;
  int32_t GetLevel() const;
  void SetLevel(int32_t n);
  bool IsMaxLevel() const;
  int32_t GetMaxLevel() const { return static_cast<int32_t>(effectValue.size()); }
  // 0 for a locked line unless `display`; else the effect at the current level.
  double GetEffectValue(bool display) const;
  double GetNextEffectValue() const;
  double GetCost() const;
  int32_t GetCurrentResearchTime() const;
  void SetCurrentResearchTime(int32_t n);
  bool IsResearching() const { return GetCurrentResearchTime() > 0; }
  bool DoesResearchInstantly() const { return researchInstantly; }
  // Seconds a countdown started now would last (halved by BonusResearchHalve).
  int32_t GetResearchTotalTime() const;
  bool IsOtherResearching() const;
  // The currency all prices of the line are paid in.
  CostsType GetCostType() const;

  // --- Buying and the countdown. ---
  // Pays GetCost() in the line's currency; false (with the dialog that says why) when a
  // linked line counts down or the currency falls short.
  bool ResearchCostChecks();
  void Unlock();
  void Upgrade();
  void StartResearch();
  void ReduceResearchTimer(int32_t n);
  void ResearchCompleted();

  // The effect value for that army's bonus table, 0 when the side does not match.
  double GetBonusAmount(bool evil) const;
  // Level 0 and locked (spells at prestige).
  void Reset();
  void CheckResearchForAchievement() const;

  // --- Texts. ---
  const std::string& GetName() const { return researchName; }
  const std::string& GetIcon() const { return researchIcon; }
  std::string GetDesc() const;
  std::string GetNext() const;

  // --- Spells (progression/spell_manager.h). ---
  int32_t GetCoolDown() const;
  void SetCoolDown(int32_t n);
  // Lowers a cooldown above 0 by n, never below 0.
  void ReduceCooldown(int32_t n);

 private:
  std::string Key(const char* suffix) const;
  // The saved values read most (every frame by the rooms and the HUD), through handles
  // built for the current id.
  enum Slot { kUnlocked, kLevel, kCountDown };
  const PrefKey& Handle(Slot slot) const;
  mutable ResearchID keyedFor_ = ResearchID::None;
  mutable std::array<PrefKey, 3> keys_;
  double EffectAt(int32_t level) const;
  void Completed(bool raise);
};

class ResearchManager : public Cloneable<ResearchManager, GameClass> {
 public:
  // --- The rooms (authored). ---
  std::vector<Research*> homeGood, homeEvil, armyGood, cursesEvil, labGood, pitsEvil;
  // Missile templates of the soldiers and the cannon.
  Projectile *fireArrows = nullptr, *arrows = nullptr, *rocks = nullptr, *potion = nullptr, *cannonball = nullptr;
  // Every line of the six rooms in room order; built by Initialize. Spells are not in it.
  std::vector<Research*> allResearch;
  // Raised whenever a line or spell is unlocked or gains a level.
  Event<> upgradeResearchOrSpell;

  static constexpr int32_t kGoldMineWait = 43200, kGemMineWait = 86400, kGemMineLoad = 10;

  // At start-up, after the spell manager: the list, then the soldiers', the mines', the
  // countdown's and the cannon's routines.
  void Initialize();
  Research* FindResearchByID(ResearchID id) const;
  void CalculateBonuses(bool evil);
  // 1 gem for each started 3 minutes left, at least 1.
  static int32_t CalculateGemCost(const Research* research);
  // Finishes a running countdown for gems; false when nothing was bought.
  bool SpeedResearch(Research* research);
  // At start-up: the mines, the spells' cooldowns and every countdown run down.
  void AdjustForOfflineTime(double seconds);

  // The room of the place the army stands in (the spells on the main road).
  Research* GetActiveResearchByOrder(int32_t number) const;
  int32_t GetActiveResearchNumber() const;
  Research* GetResearchByOrder(int32_t number, const std::vector<Research*>& good,
                               const std::vector<Research*>& evil) const;
  int32_t GetResearchNumber(const std::vector<Research*>& good, const std::vector<Research*>& evil) const;
  Research* GetHomeResearchByOrder(int32_t n) const { return GetResearchByOrder(n, homeGood, homeEvil); }
  Research* GetLocation1ResearchByOrder(int32_t n) const { return GetResearchByOrder(n, armyGood, cursesEvil); }
  Research* GetLocation2ResearchByOrder(int32_t n) const { return GetResearchByOrder(n, labGood, pitsEvil); }
  int32_t GetHomeResearchNumber() const { return GetResearchNumber(homeGood, homeEvil); }
  int32_t GetLocation1ResearchNumber() const { return GetResearchNumber(armyGood, cursesEvil); }
  int32_t GetLocation2ResearchNumber() const { return GetResearchNumber(labGood, pitsEvil); }

  void UpgradeResearchOrSpell();

  // --- Mines (global, not per army). ---
  int32_t GetGoldMineTime() const;
  void SaveGoldMineTime(int32_t n);
  int32_t GetGemMineTime() const;
  void SaveGemMineTime(int32_t n);
  bool CollectGoldMine();
  bool CollectGemMine();
  int32_t GoldMineWait() const;
  int32_t GemMineWait() const;

  // --- The Evil curses, rolled on each tap of the Evil main character. ---
  void RollCurses(EnemyEntity& enemy);

  // Missiles fired so far by the soldiers and the cannon (tests, the run report).
  int64_t shotsFired = 0;

 private:
  Routine SoldierRoutine(ResearchID line);
  Routine MineRoutine();
  Routine ResearchCountdownRoutine();
  Routine CannonRoutine();
  void FireSoldier(Research& line);
  Projectile* Launch(Projectile* original, Vec3 from, Vec3 aim, double damage);
  const std::vector<Research*>* ActiveRoom() const;
};

}  // namespace hs
