/*
 * Casts the spells and runs their timed effects. A cast passes through StartSpell, which raises
 * the spell's flag, starts the cooldown and then either fires at once or starts a routine that
 * undoes the effect and lowers the flag when it ends. Damage comes from the army's total DPS,
 * scaled by the spell's effect value and a bonus, and missiles leave through Launch. Cooldowns run
 * separately in one endless routine started by Initialize, so they do not tick before that call.
 * Flag and cooldown changes are announced as stale notices.
 */
#include "progression/spell_manager.h"

#include <algorithm>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "core/game_manager.h"
#include "journey/background.h"
#include "journey/bonus_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "progression/research.h"

namespace hs {

namespace {

// Without a game manager or bonus manager the bonus is 0, which leaves the formulas below at their
// base value: 1 + 0 / 100 = 1.
double ArmyBonus(BonusID id) {
  GameManager* gm = GameClass::GetGameManager();
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

}  // namespace

double SpellManager::TotalDPS() const {
  const EntityManager* em = GetEntityManager();
  return em ? em->GetTotalDPS(InVillainMode()) : 0.0;
}

void SpellManager::ActivateSpell(int32_t number) { StartSpell(GetSpellByOrder(number)); }

// The flag goes up before the effect starts, because the fireball lowers it again within the same
// call. The other spells lower it at the end of their routine.
void SpellManager::StartSpell(Research* spell) {
  if (!spell || !spell->IsUnlocked() || spell->GetCoolDown() > 0) return;
  GameManager* gm = GetGameManager();
  const ResearchID id = spell->researchID;
  ActivateSpell(id, true);
  // The bonus is a percentage taken off: 60 seconds with a bonus of 25 gives 45. The cast to
  // int32_t drops any fraction.
  const double c = spell->coolDown * (1.0 - ArmyBonus(BonusID::BonusSpellCooldown) / 100.0);
  spell->SetCoolDown(static_cast<int32_t>(c));
  if (gm) {
    gm->notices.MarkStale(Shown::Spells);
    gm->notices.PlaySound("spellCast");
  }
  // The meaning of the effect value depends on the spell: a percentage of DPS for fireball and
  // soul blast, a number of bolts for thunder, seconds for frost and giant, and taps per second
  // for auto tap.
  const double e = spell->GetEffectValue(false);
  const std::string serial = std::to_string(++routineSerial_);
  EntityManager* em = GetEntityManager();
  if (InVillainMode()) {
    switch (id) {
      case ResearchID::EvilSpellAutoTap:
        // Paired with TurnOffWeaponEmitters at the end of AutoTapRoutine.
        if (PlayerEntity* main = em ? em->GetPrimaryPlayer() : nullptr) main->TurnOnWeaponEmitters();
        StartRoutine("AutoTapRoutine" + serial, AutoTapRoutine(static_cast<float>(e)));
        break;
      case ResearchID::EvilSpellGiant:
        if (PlayerEntity* main = em ? em->GetPrimaryPlayer() : nullptr) main->SetToGrow();
        StartRoutine("GiantRoutine" + serial, GiantRoutine(static_cast<int32_t>(e)));
        break;
      case ResearchID::EvilSpellSoulBlast: {
        // Souls and their damage are fixed now: members hired during the blast add none.
        const int32_t souls = em ? static_cast<int32_t>(em->GetListOfUnlockedHeroes(true).size()) + 1 : 1;
        // Each soul carries this full amount. An effect of 200 at 50 DPS with a bonus of 10 gives
        // 2 * 50 * 1.1 = 110 per soul, and there is one soul more than the list of unlocked heroes
        // has entries.
        const double damage = e / 100.0 * TotalDPS() * (1 + ArmyBonus(BonusID::BonusSoulSplit) / 100.0);
        StartRoutine("SoulBlastRoutine" + serial, SoulBlastRoutine(souls, damage));
        break;
      }
      default: break;
    }
  } else {
    switch (id) {
      case ResearchID::GoodSpellFireBall:
        // An effect of 300 at 40 DPS with a bonus of 50 gives 40 * 3 * 1.5 = 180.
        FireFireBallSpell(TotalDPS() * e / 100.0 * (1 + ArmyBonus(BonusID::BonusFireball) / 100.0));
        break;
      case ResearchID::GoodSpellThunder:
        // The cloud is only made visible here. Update carries it to the storm position while the
        // routine waits its first second.
        if (cloud) cloud->SetActive(true);
        cloudDestination = kCloudStorm;
        StartRoutine("ThunderStormRoutine" + serial, ThunderStormRoutine(static_cast<int32_t>(e)));
        break;
      case ResearchID::GoodSpellFrost:
        // Background and enemies freeze together, and FrozenRoutine releases both.
        if (BackgroundManager* bg = GetBackgroundManager()) bg->Freeze();
        if (em) em->FreezeEnemies();
        if (gm) gm->notices.PlaySound("freeze");
        StartRoutine("FrozenRoutine" + serial, FrozenRoutine(static_cast<int32_t>(e)));
        break;
      default: break;
    }
  }
  // A spell of the other army (cast across a swap) has nothing to act on: its flag ends.
  if (InVillainMode() != (static_cast<int32_t>(id) >= 11)) ActivateSpell(id, false);
}

// Unlike the overload that takes a number, this one casts nothing: it sets a flag and marks the
// spell display stale. An ID that is no spell returns early without a notice.
void SpellManager::ActivateSpell(ResearchID spellID, bool state) {
  switch (spellID) {
    case ResearchID::GoodSpellFireBall: spellFireBall = state; break;
    case ResearchID::GoodSpellThunder: spellThunder = state; break;
    case ResearchID::GoodSpellFrost: spellFrost = state; break;
    case ResearchID::EvilSpellAutoTap: spellAutoTap = state; break;
    case ResearchID::EvilSpellSoulBlast: spellCrit = state; break;
    case ResearchID::EvilSpellGiant: spellGiant = state; break;
    default: return;
  }
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Spells);
}

bool SpellManager::IsSpellActive(ResearchID spellID) const {
  switch (spellID) {
    case ResearchID::GoodSpellFireBall: return spellFireBall;
    case ResearchID::GoodSpellThunder: return spellThunder;
    case ResearchID::GoodSpellFrost: return spellFrost;
    case ResearchID::EvilSpellAutoTap: return spellAutoTap;
    case ResearchID::EvilSpellSoulBlast: return spellCrit;
    case ResearchID::EvilSpellGiant: return spellGiant;
    default: return false;
  }
}

// An out-of-range number gives null, which StartSpell ignores, so a button without a spell does
// nothing.
Research* SpellManager::GetSpellByOrder(int32_t number) const {
  const auto& list = InVillainMode() ? evilSpells : goodSpells;
  if (number < 0 || number >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(number)];
}

Research* SpellManager::GetSpellByID(ResearchID researchID) const {
  for (const auto* list : {&goodSpells, &evilSpells})
    for (Research* r : *list)
      if (r && r->researchID == researchID) return r;
  return nullptr;
}

int32_t SpellManager::GetAcitveSpellNumber() const {
  const auto& list = InVillainMode() ? evilSpells : goodSpells;
  int32_t n = 0;
  // Writing the bound as i + 1 < size keeps an empty list from wrapping below zero. Three unlocked
  // spells give 2.
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i] && list[i]->IsUnlocked()) ++n;
  return n;
}

// A missing template fires nothing and is not counted in missilesFired. Otherwise the copy is
// aimed and given its damage before it is returned.
Projectile* SpellManager::Launch(Projectile* original, Vec3 from, Vec3 aim, double damage) {
  if (!original) return nullptr;
  GameObject* o = scene().Instantiate(original->gameObject(), from);
  auto* p = o->GetComponent<Projectile>();
  if (p) p->Initialize(aim, damage);
  ++missilesFired;
  return p;
}

Projectile* SpellManager::FireFireBallSpell(double damage) {
  const EntityManager* em = GetEntityManager();
  const EnemyEntity* target = em ? em->GetFirstActiveEnemy() : nullptr;
  // The start lies beyond the army's own side: x from 8 to 10 for the villains, from -10 to -8 for
  // the others.
  const float x = (InVillainMode() ? 8.0f : -10.0f) + random().Range(0.0f, 2.0f);
  const float y = 1.0f + random().Range(0.0f, 1.0f);
  // With no enemy on the road the fireball lands where the next group will stand.
  Vec3 aim = target ? target->gameObject().Position() : Vec3{InVillainMode() ? -3.0f : 3.0f, 0, 0};
  aim.y -= 0.1f;
  Projectile* p = Launch(fireBall, {x, y, 0}, aim, damage);
  // The flag is cleared as soon as the missile is launched, not when it lands, and also when there
  // was no template to launch.
  spellFireBall = false;
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Spells);
  return p;
}

// Ten bolts take about 4 seconds: 1 of build-up, 10 * 0.2 of strikes and 1 of aftermath before the
// flag drops.
Routine SpellManager::ThunderStormRoutine(int32_t bolts) {
  co_await Wait(1.0);
  for (int32_t i = 0; i < bolts; ++i) {
    co_await Wait(0.2);
    const Vec3 from{random().Range(0.5f, 1.5f), 1.8f, 0};
    const Vec3 aim{1.0f + random().Range(-0.2f, 0.0f), -0.1f, 0};
    // DPS and bonus are read again for every bolt, so a change during the storm counts from the
    // next one, unlike in the soul blast. At 50 DPS with a bonus of 20 a bolt carries 2 * 50 * 1.2
    // = 120.
    Launch(thunderBolt, from, aim, 2.0 * TotalDPS() * (1 + ArmyBonus(BonusID::BonusThunderbolt) / 100.0));
    if (GameManager* gm = GetGameManager()) gm->notices.PlaySound("thunder");
  }
  co_await Wait(1.0);
  ActivateSpell(ResearchID::GoodSpellThunder, false);
  // The cloud stays active and drifts back to its rest point; Reset is what hides it.
  cloudDestination = kCloudRest;
}

Routine SpellManager::FrozenRoutine(int32_t seconds) {
  co_await Wait(static_cast<double>(seconds));
  if (BackgroundManager* bg = GetBackgroundManager()) bg->Unfreeze();
  if (EntityManager* em = GetEntityManager()) em->UnFreezeEnemies();
  ActivateSpell(ResearchID::GoodSpellFrost, false);
}

Routine SpellManager::AutoTapRoutine(float tapsPerSecond) {
  if (tapsPerSecond > 0) {
    const double step = 1.0 / static_cast<double>(tapsPerSecond);
    // The bound is evaluated on every round, so a bonus gained during the spell lengthens it. A
    // bonus of 5 gives 15 rounds.
    for (int32_t i = 0; i < 10 + static_cast<int32_t>(ArmyBonus(BonusID::BonusFrenzyLength)); ++i) {
      double s = 0;
      // One round taps until its waits add up to a second: at 4 taps per second the step is 0.25
      // and a round makes 4 taps.
      do {
        co_await Wait(step);
        s += step;
        // The manager is looked up after each wait instead of being held across it. Away from the
        // main location the tap is skipped but the time still runs.
        if (EntityManager* em = GetEntityManager(); em && IsMainLocation()) em->MainPlayerTap();
      } while (s < 1.0);
    }
  }
  // Reached even when the tap rate is zero or less, so the flag cannot stay up for a spell that
  // never tapped.
  ActivateSpell(ResearchID::EvilSpellAutoTap, false);
  co_await Wait(0.5);
  if (EntityManager* em = GetEntityManager())
    if (PlayerEntity* main = em->GetPrimaryPlayer()) main->TurnOffWeaponEmitters();
}

// The target is chosen again for each soul, so when an enemy falls the following souls go to the
// next one. Count and damage were fixed at the cast.
Routine SpellManager::SoulBlastRoutine(int32_t souls, double damage) {
  for (int32_t i = 0; i < souls; ++i) {
    co_await Wait(0.5);
    const EntityManager* em = GetEntityManager();
    const EnemyEntity* target = em ? em->GetFirstActiveEnemy() : nullptr;
    const Vec3 from{8.0f + random().Range(0.0f, 2.0f), 1.0f + random().Range(0.0f, 1.0f), 0};
    Vec3 aim = target ? target->gameObject().Position() : Vec3{-3.0f, 0, 0};
    aim.x += random().Range(-0.2f, 0.0f);
    aim.y -= 0.1f;
    Launch(soul, from, aim, damage);
  }
  ActivateSpell(ResearchID::EvilSpellSoulBlast, false);
}

Routine SpellManager::GiantRoutine(int32_t seconds) {
  co_await Wait(static_cast<double>(seconds));
  if (EntityManager* em = GetEntityManager())
    if (PlayerEntity* main = em->GetPrimaryPlayer()) main->SetToShrink();
  ActivateSpell(ResearchID::EvilSpellGiant, false);
}

// Both armies' spells cool down, whichever is in play. The notice goes out only in seconds when a
// cooldown changed.
Routine SpellManager::SpellCooldownRoutine() {
  for (;;) {
    co_await Wait(1.0);
    bool ticked = false;
    for (const auto* list : {&goodSpells, &evilSpells})
      for (Research* r : *list)
        if (r && r->GetCoolDown() > 0) {
          r->ReduceCooldown(1);
          ticked = true;
        }
    // Only the spell buttons show a cooldown: they re-read its time and whether they cast.
    if (GameManager* gm = GetGameManager(); gm && ticked) gm->notices.MarkStale(Shown::SpellCooldown);
  }
}

void SpellManager::Initialize() { StartRoutine("SpellCooldownRoutine", SpellCooldownRoutine()); }

void SpellManager::AdjustForOfflineTime(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  // The cap must come before the cast, because converting a double too large for int32_t is
  // undefined.
  const int32_t n = static_cast<int32_t>(std::min(seconds, 2147483647.0));
  for (const auto* list : {&goodSpells, &evilSpells})
    for (Research* r : *list)
      if (r) r->ReduceCooldown(n);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::SpellCooldown);
}

void SpellManager::Reset() {
  for (const auto* list : {&goodSpells, &evilSpells})
    for (Research* r : *list)
      if (r) r->Reset();
  if (cloud) {
    cloud->SetActive(false);
    // Sets the position directly, so a cloud shown later starts from its rest point and not from
    // where the last storm left it.
    cloud->transform.localPosition = kCloudRest;
  }
  cloudDestination = kCloudRest;
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale({Shown::Spells, Shown::Research});
}

void SpellManager::CheckAchievementSpells() const {
  for (const auto* list : {&goodSpells, &evilSpells})
    for (const Research* r : *list)
      if (r) r->CheckResearchForAchievement();
}

void SpellManager::Update() {
  if (!cloud) return;
  const Vec3 p = cloud->transform.localPosition;
  // The cloud covers a share of the remaining distance per frame: 0.1 s gives 0.3 of it. From a
  // third of a second up the share is capped at 1, so a long frame lands on the destination
  // without overshooting.
  const float f = std::min(1.0f, std::max(0.0f, static_cast<float>(DeltaTime()) * 3.0f));
  cloud->transform.localPosition = p + (cloudDestination - p) * f;
}

}  // namespace hs
