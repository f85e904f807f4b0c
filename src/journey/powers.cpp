/*
 * Sells the timed powers and puts collectable pickups on the road. Each purchase passes through
 * Buy, then sets its flag on the level manager and starts a routine that clears the flag when the
 * time is up. The flag is both the effect other code reads and the guard against buying a running
 * power again. Doom adds a second routine that drops fireballs for as long as its flag stands.
 */
#include "journey/powers.h"

#include "combat/coin.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/projectile.h"
#include "core/game_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "progression/spell_manager.h"

namespace hs {

namespace {

double Bonus(BonusID id) {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

}  // namespace

bool PowerManager::DashMode() const { return GetLevelManager() && GetLevelManager()->dash; }
bool PowerManager::GoldRainMode() const { return GetLevelManager() && GetLevelManager()->rainFalling; }
bool PowerManager::DoomMode() const { return GetLevelManager() && GetLevelManager()->doom; }
// A bonus of 2.7 gives 17 seconds.
int32_t PowerManager::DashLength() const { return 15 + static_cast<int32_t>(Bonus(BonusID::BonusDashLength)); }
int32_t PowerManager::DoomLength() const { return 15 + static_cast<int32_t>(Bonus(BonusID::BonusDoomLength)); }

// Gems are taken only after the other checks pass, and a balance equal to the price is enough. The
// level manager is checked here because the callers dereference it straight after a true result.
bool PowerManager::Buy(bool running, int32_t price) {
  GameManager* gm = GetGameManager();
  if (running || !gm || !GetLevelManager()) return false;
  if (gm->GetGems() < price) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gems));
    return false;
  }
  gm->AddGems(-price);
  return true;
}

void PowerManager::RefreshModeText() const {
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Mode);
}

void PowerManager::RefreshPanel() const {
  if (Notices* n = GetNotices()) n->MarkStale({Shown::Mode, Shown::Currency});
}

void PowerManager::Dash() {
  if (!Buy(DashMode(), kDashPrice)) return;
  GetLevelManager()->dash = true;
  RefreshModeText();
  RefreshPanel();
  StartRoutine("DashModeRoutine", DashModeRoutine());
}

void PowerManager::Doom() {
  if (!Buy(DoomMode(), kDoomPrice)) return;
  // Must be set before FireBallsRoutine starts, since its loop ends as soon as it finds doom off.
  GetLevelManager()->doom = true;
  RefreshModeText();
  RefreshPanel();
  StartRoutine("DoomModeRoutine", DoomModeRoutine());
  StartRoutine("FireBallsRoutine", FireBallsRoutine());
}

void PowerManager::RainGold() {
  if (!Buy(GoldRainMode(), kGoldRainPrice)) return;
  GetLevelManager()->rainFalling = true;
  RefreshModeText();
  RefreshPanel();
  StartRoutine("GoldRainRoutine", GoldRainRoutine());
}

Routine PowerManager::DashModeRoutine() {
  // The length is fixed when the wait begins; a bonus gained during the dash counts from the next
  // one.
  co_await Wait(static_cast<double>(DashLength()));
  GetLevelManager()->dash = false;
  RefreshModeText();
  co_await Wait(0.5);
  RefreshPanel();
}

Routine PowerManager::DoomModeRoutine() {
  co_await Wait(static_cast<double>(DoomLength()));
  GetLevelManager()->doom = false;
  RefreshModeText();
  co_await Wait(0.5);
  RefreshPanel();
}

Routine PowerManager::FireBallsRoutine() {
  // The fireball whose wait was running when doom ended still falls.
  while (GetLevelManager()->doom) {
    co_await Wait(0.2 + static_cast<double>(random().Range(0.0f, 0.4f)));
    const EntityManager* em = GetEntityManager();
    // Damage is worked out afresh for each fireball, as ten times the current army's total damage
    // per second, or 0 without an entity manager.
    if (SpellManager* spells = GetSpellManager()) spells->FireFireBallSpell(em ? em->GetTotalDPS(InVillainMode()) * 10.0 : 0.0);
  }
}

Vec3 PowerManager::GoldRainDropPosition(int32_t sweep, int32_t m) {
  // Odd sweeps run right from -7 to 2.5 and even ones left from 4 to -5.5, in steps of 0.5.
  const float x = sweep % 2 == 1 ? -7.0f + 0.5f * static_cast<float>(m) : 4.0f - 0.5f * static_cast<float>(m);
  return {x, 2, 0};
}

Routine PowerManager::GoldRainRoutine() {
  GameManager* gm = GetGameManager();
  // Five sweeps of 20 drops make 100, so each coin carries a hundredth of the total. At 0.05
  // seconds per drop the rain lasts about 5 seconds.
  const double value = gm->GetGoldForGoldRain() / 100.0;
  // Rolled once before the first drop, so a rain is either all gems, worth 1 each, or all coins.
  const bool gems = Bonus(BonusID::BonusFreeMidasTouch) > 0 && random().Range(0, 100) <= 10;
  for (int32_t sweep = 1; sweep <= 5; ++sweep)
    for (int32_t m = 0; m < 20; ++m) {
      const Vec3 at = GoldRainDropPosition(sweep, m);
      if (gems) InstantiateGem(at.x, at.y, at.z, 1);
      else InstantiateCoin(at.x, at.y, at.z, value);
      co_await Wait(0.05);
    }
  co_await Wait(0.5);
  GetLevelManager()->rainFalling = false;
  RefreshModeText();
  co_await Wait(0.5);
  RefreshPanel();
}

Coin* PowerManager::Spawn(const Coin* original, Vec3 at, double value) {
  // A template that is not set yields null, as does a copy without a Coin component, so callers
  // must allow for null.
  if (!original) return nullptr;
  GameObject* o = scene().Instantiate(original->gameObject(), at);
  auto* c = o->GetComponent<Coin>();
  if (c) c->Initialize(value, InVillainMode());
  return c;
}

Coin* PowerManager::InstantiateCoin(float x, float y, float z, double value) { return Spawn(coin, {x, y, z}, value); }
Coin* PowerManager::InstantiateGem(float x, float y, float z, int32_t value) { return Spawn(gem, {x, y, z}, value); }
Coin* PowerManager::InstantiateBossPoint(float x, float y, float z, int32_t value) {
  return Spawn(InVillainMode() ? evilBossPoint : goodBossPoint, {x, y, z}, value);
}

}  // namespace hs
