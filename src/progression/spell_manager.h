// Spells: each army's three spells are research lines (progression/research.h) kept in
// the army's spell list; the position in the list is the HUD button. A cast applies the
// effect at the spell's level and starts its cooldown (saved as "<ResearchID>CoolDown",
// ticking once a second and across time away). The flags say which effects run now;
// they live in memory only.
#pragma once
#include <cstdint>
#include <vector>

#include "core/game_class.h"
#include "platform/engine/math.h"
#include "progression/research_id.h"

namespace hs {

class Research;
class Projectile;

class SpellManager : public Cloneable<SpellManager, GameClass> {
 public:
  // --- Authored. ---
  std::vector<Research*> goodSpells, evilSpells;
  Projectile *fireBall = nullptr, *soul = nullptr, *thunderBolt = nullptr;
  GameObject* cloud = nullptr;  // the storm cloud
  static constexpr Vec3 kCloudRest{10, 2.5f, 0}, kCloudStorm{1.4f, 2, 0};
  Vec3 cloudDestination = kCloudRest;

  // --- Running effects (not saved). ---
  bool spellFireBall = false, spellThunder = false, spellFrost = false;
  bool spellAutoTap = false, spellCrit = false, spellGiant = false;

  // Casts the spell at `number` of the army in play's list (the HUD's buttons 0, 1, 2).
  void ActivateSpell(int32_t number);
  // The cast: only an unlocked spell whose cooldown has run out; anything else is ignored.
  void StartSpell(Research* spell);
  void ActivateSpell(ResearchID spellID, bool state);
  void StopSpell(ResearchID spellID) { ActivateSpell(spellID, false); }
  bool IsSpellActive(ResearchID spellID) const;
  Research* GetSpellByOrder(int32_t number) const;
  Research* GetSpellByID(ResearchID researchID) const;
  // Unlocked spells of the army's list, its last entry left out: the spell tab's last page.
  int32_t GetAcitveSpellNumber() const;
  // One fireball from the sky at the first enemy, carrying `damage` (also the doom power's).
  Projectile* FireFireBallSpell(double damage);

  // Start-up: the cooldown routine.
  void Initialize();
  void AdjustForOfflineTime(double seconds);
  // Prestige: every spell locked again at level 0 (the cooldowns stay); the cloud rests.
  void Reset();
  void CheckAchievementSpells() const;

  // The cloud drifts towards its destination.
  void Update() override;

  // Missiles launched by spells (tests, the run report).
  int64_t missilesFired = 0;

 private:
  Routine SpellCooldownRoutine();
  Routine ThunderStormRoutine(int32_t bolts);
  Routine FrozenRoutine(int32_t seconds);
  Routine AutoTapRoutine(float tapsPerSecond);
  Routine SoulBlastRoutine(int32_t souls, double damage);
  Routine GiantRoutine(int32_t seconds);
  Projectile* Launch(Projectile* original, Vec3 from, Vec3 aim, double damage);
  double TotalDPS() const;
  int32_t routineSerial_ = 0;  // each cast runs its own routine under its own name
};

}  // namespace hs
