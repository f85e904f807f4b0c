/*
 * Runs the enemies that walk up to the army, and the bosses, towers and quest givers built on
 * them. Initialize() sets up the kind, then its health; LateUpdate() walks the enemy to its stop
 * line and calls InRange() there. Damage goes through DamageEntity() to Dead(), which counts the
 * kill, drops the loot and starts the removal. The special kinds put their own steps in place of
 * SetUpKind(), SetMaxHealth(), InRange() and OnDead(). The flags `dead`, `frozen`, `ghosted` and
 * `indestructable` decide which of these steps apply.
 */
#include "combat/enemy_entity.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "journey/powers.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/render/animator.h"
#include "progression/weekly_event.h"
#include "progression/conversation_manager.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"
#include "core/save_manager.h"

namespace hs {

namespace {

// Reads as 0, meaning no bonus, while there is no game or bonus manager.
double Bonus(BonusID id) {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};

}  // namespace

// --- Rules as numbers ----------------------------------------------------------------------

int32_t EnemyEntity::CoinCountForGold(double g) {
  // The limits themselves belong to the lower step: 100 gold gives one coin, 101 gives two. The
  // count splits the gold and does not change the total.
  if (g > 1e13) return 4;
  if (g > 1e7) return 3;
  if (g > 100) return 2;
  return 1;
}

int32_t EnemyEntity::BossPointsFor(int32_t nextBossDistance, double staticBonus) {
  // At 300 `c` is 1 and `m` is 1, so the boss gives 1 + 2 = 3 points before the bonus. At 100 `c`
  // is -1 and the result is -1, which is why Dead() tests for more than 0. The bonus is cut to a
  // whole number on its own, so 0.9 adds nothing.
  const int32_t c = (nextBossDistance - 200) / 100;
  const double m = c >= 2 ? GameClass::GetModifier(c, 1.2f) : 1.0;
  return static_cast<int32_t>(m + 2.0 * c) + static_cast<int32_t>(staticBonus);
}

double BossEntity::BossHealth(double enemyHealth, int32_t nextBossDistance) {
  // With an enemy health of 10, distance 300 gives 10 * 3 + 5 = 35 and distance 500 gives 1.5 *
  // (10 * 5 + 5) = 82.5. The division is in whole numbers, so 399 still counts as 3.
  const double m = nextBossDistance < 500 ? 1.0 : 1.5;
  return m * (enemyHealth * static_cast<double>(nextBossDistance / 100) + 5.0);
}

// --- Life cycle -----------------------------------------------------------------------------

void EnemyEntity::OnAwake() {
  if (GameObject* i = gameObject().FindChild("Ice")) {
    ice = i;
    ice->SetActive(false);
  } else {
    ice = nullptr;
  }
  // This one loop runs until the enemy is destroyed and checks at each turn whether an attack
  // fits.
  StartRoutine("StartAttackRoutine", StartAttackRoutine());
}

void EnemyEntity::OnEnable() {
  if (GameManager* gm = GetGameManager()) {
    refreshSubscription_ = Subscription(gm->refreshGame, [this] {
      // A refresh takes away bodies still waiting to fade; the living are left alone here.
      if (dead) scene().Destroy(&gameObject());
    });
    if (gm->levelManager) movingSubscription_ = Subscription(gm->levelManager->moving, [this] { Moving(); });
  }
}

void EnemyEntity::OnDisable() {
  refreshSubscription_.Reset();
  movingSubscription_.Reset();
}

void EnemyEntity::OnDestroy() {
  OnDisable();
  StopAllRoutines();
}

void EnemyEntity::Initialize(int32_t newEntityNumber, bool start, EnemyID newEnemyID) {
  // The number is both the enemy's key in the entity manager and the x of its stop line.
  entityNumber = newEntityNumber;
  transform().localEulerAngles.y = InVillainMode() ? 0.0f : 180.0f;
  // Must come before the `start` test below, which reads the `boss` and `gameEvent` flags set
  // here.
  SetUpKind(newEnemyID);
  // The small health bar over the head joins with the interface effects.
  Moving();
  SetMaxHealth();
  tempHealth = maxHealth;
  SetNotFrozen();
  // An enemy that joins later cannot be hurt at first. An ordinary one loses this after 0.75 s and
  // a boss in BossStart(); for towers and quest givers nothing here ends it.
  if (!start) {
    indestructable = true;
    if (!boss && !gameEvent) StartRoutine("InvunerabilityCooldown", InvunerabilityCooldown());
  }
}

void EnemyEntity::SetUpKind(EnemyID newEnemyID) {
  const EnemySkin skin = GetEnemySkinBasedOnDistance(newEnemyID);
  ApplyLook(skin.skeleton);
  enemyID = skin.enemyID;
  gender = skin.gender;
  role = skin.role;
  race = skin.race;
}

void EnemyEntity::ApplyLook(const Skeleton* look) {
  // Without a new look the present one stays.
  if (skeleton && look) skeleton->SwapSkeleton(look);
}

Routine EnemyEntity::InvunerabilityCooldown() {
  co_await Wait(0.75);
  indestructable = false;
}

void EnemyEntity::SetMaxHealth() {
  GameManager* gm = GetGameManager();
  maxHealth = gm ? gm->GenerateEnemyMaxHealth() : 0;
}

// --- Looks ----------------------------------------------------------------------------------

EnemySkin EnemyEntity::GetEnemySkinBasedOnDistance(EnemyID newEnemyID) {
  const auto& skins = InVillainMode() ? evilSkins : goodSkins;
  const GameManager* gm = GetGameManager();
  const double distance = gm ? gm->GetDistance() : 0.0;
  std::vector<const EnemySkin*> candidates;
  for (const EnemySkin& s : skins)
    if (s.skeleton && s.skeleton->minDistance <= distance) candidates.push_back(&s);
  // When the distance is too short for every skin, the first in the list is used rather than none.
  if (candidates.empty()) return skins.empty() ? EnemySkin{} : skins.front();
  // A requested kind counts only if its skin is already open at this distance; otherwise the pick
  // is random.
  if (newEnemyID != EnemyID::None)
    for (const EnemySkin* s : candidates)
      if (s->enemyID == newEnemyID) return *s;
  return *candidates[static_cast<size_t>(random().Range(0, static_cast<int32_t>(candidates.size())))];
}

std::optional<EnemySkin> EnemyEntity::GetEnemySkinBasedOnID(EnemyID id) const {
  // Unlike the choice by distance, this search ignores `minDistance`.
  for (const EnemySkin& s : InVillainMode() ? evilSkins : goodSkins)
    if (s.enemyID == id) return s;
  return std::nullopt;
}

// --- Damage and death -----------------------------------------------------------------------

void EnemyEntity::DamageEntity(double d, bool critical) {
  // Runs for every hit, even one that the next line turns away.
  OnDamage();
  if (indestructable || dead) return;
  if (const LevelManager* lm = GetLevelManager()) {
    // The factors multiply: a hit of 10 in double mode on a frozen enemy is 40 without the freeze
    // power, and 1000 with doom on. Triple mode wins over double mode.
    if (lm->IsInTripleMode()) d *= 3;
    else if (lm->IsInDoubleMode()) d *= 2;
  }
  if (frozen) d *= Bonus(BonusID::BonusFreezePower) > 0 ? 3 : 2;
  if (const LevelManager* lm = GetLevelManager(); lm && lm->doom) d *= 25;
  tempHealth -= d;
  if (boss)
    if (Notices* n = GetNotices()) n->MarkStale(Shown::Boss);
  // Dead() only starts the delayed removal, so this object can still be named in the floating text
  // below. The text shows the damage after all factors.
  if (tempHealth <= 0) Dead();
  // "-" and the short number, in red, large when critical (formatted by the screen when it
  // draws the text).
  if (GameManager* gm = GetGameManager())
    gm->notices.floatingText.Raise(FloatingTextRequest{this, gameObject().Position(), d, {}, critical, kRed});
}

void EnemyEntity::Dead() {
  GameManager* gm = GetGameManager();
  EntityManager* em = GetEntityManager();
  // The gold is worked out first, before the death and the kill counts change anything.
  const double g = gm ? gm->CalculateBaseGoldPerEnemy() : 0.0;
  SetDead();
  OnDead();
  // Gives a frozen animator its speed back, without which the death animation would stand still.
  SetNotFrozen();
  // Makes PoisonRoutine() end at its next check.
  poisonCount = 0;
  if (animator) {
    animator->SetInteger("Health", 0);
    animator->SetTrigger("TriggerHurt");
  }
  if (gm) {
    gm->SetKillCount(gm->GetKillCount() + 1);
    if (WeeklyEventManager* events = GetWeeklyEventManager()) events->UpdateEvent(1, 1, WeeklyEventType::EnemyKills);
    gm->TrackEnemyKill();
  }
  CheckToProgressQuest();
  if (boss && gm) gm->TrackBossKill();
  if (em) ++em->killsThisRun;
  StartRoutine("DeadRoutine", DeadRoutine());

  PowerManager* powers = gm ? gm->powerManager : nullptr;
  // Without a power manager there is no loot, but the kill has been counted above.
  if (!powers || !em) return;
  const Vec3 p = gameObject().Position();
  const float x = p.x, y = p.y + 0.5f, z = p.z;
  if (boss) {
    const int32_t points = BossPointsFor(em->GetNextBossDistance(), Bonus(BonusID::BonusStaticBossPoints));
    if (points > 0) powers->InstantiateBossPoint(x, y, z, points);
    // A boss gold bonus of 50 makes each coin worth 1.5 times `g`, so the 11 coins come to 16.5
    // times `g`.
    const double each = g * static_cast<double>(static_cast<float>(1.0 + Bonus(BonusID::BonusBossGold) / 100.0));
    for (int i = 0; i < 11; ++i) powers->InstantiateCoin(x, y, z, each);
    em->goldDropped += 11 * each;
  } else {
    const int32_t n = CoinCountForGold(g);
    // For example, 300 gold falls as two coins of 150.
    for (int i = 0; i < n; ++i) powers->InstantiateCoin(x, y, z, g / n);
    em->goldDropped += n * (g / n);
  }
}

void EnemyEntity::SetDead() {
  // Makes a second call harmless: the enemy leaves the manager once.
  if (dead) return;
  dead = true;
  if (EntityManager* em = GetEntityManager()) em->RemoveEnemyEntity(entityNumber);
  // Towers and quest givers are not left lying; LateUpdate() carries them off the screen as
  // ghosts.
  if (gameEvent) ghosted = true;
  Moving();
}

Routine EnemyEntity::DeadRoutine() {
  // The random part spreads the removal of enemies killed together.
  co_await Wait(static_cast<double>(deathTime) + random().Range(0, 3));
  // LateUpdate() fades the skeleton on each frame of the last second.
  fade = true;
  co_await Wait(1.0);
  scene().Destroy(&gameObject());
}

void EnemyEntity::CheckToProgressQuest() {
  QuestManager* qm = GetQuestManager();
  if (!qm || !qm->IsQuestActive() || qm->GetQuestType() != QuestType::KillX) return;
  if (qm->GetQuestKillTarget() == static_cast<int32_t>(enemyID)) qm->ProgressQuest();
}

void EnemyEntity::ShowAboveHeadText(std::string_view textToShow, bool makeItLarge, Color newColor) {
  if (GameManager* gm = GetGameManager())
    gm->notices.floatingText.Raise(FloatingTextRequest{this, gameObject().Position(), 0, textToShow, makeItLarge, newColor});
}

// --- Curses ---------------------------------------------------------------------------------

void EnemyEntity::BecomeSheep() {
  if (boss || gameEvent || sheep) return;
  ShowAboveHeadText("Sheepified", false, kMagenta);
  sheep = true;
  // Takes a quarter of the health left, 80 to 60, so the curse by itself cannot kill.
  if (tempHealth > 0) tempHealth *= 0.75;
  if (EntityManager* em = GetEntityManager()) ApplyLook(em->sheepSkeleton);
}

void EnemyEntity::PoisonEnemy(double newPoisonCount, double newPoisonDamage) {
  // A new poison is ignored until the running one has used up its count, so there are never two
  // loops sharing these fields.
  if (poisonCount > 0) return;
  ShowAboveHeadText("Poisoned", false, kCyan);
  poisonDamage = newPoisonDamage;
  poisonCount = newPoisonCount;
  StartRoutine("PoisonRoutine", PoisonRoutine());
}

Routine EnemyEntity::PoisonRoutine() {
  for (;;) {
    co_await Wait(1.0);
    // A count of 3 hits after 1, 2 and 3 seconds and ends with the last hit. The damage takes the
    // usual path, so the factors apply, and a hit on an enemy that cannot be hurt still uses up a
    // count.
    if (poisonCount > 0) {
      poisonCount -= 1;
      DamageEntity(poisonDamage, false);
    }
    if (poisonCount <= 0) break;
  }
}

void EnemyEntity::SetFrozen(bool longFreeze) {
  frozen = true;
  if (animator) animator->speed = 0;
  if (ice) ice->SetActive(true);
  // Stopping the old timer gives a repeated freeze its full 5 s. A long freeze gets no timer and
  // lasts until something calls SetNotFrozen().
  StopRoutine("UnFreezeRoutine");
  if (!longFreeze) StartRoutine("UnFreezeRoutine", UnFreezeRoutine());
}

Routine EnemyEntity::UnFreezeRoutine() {
  co_await Wait(5.0);
  SetNotFrozen();
}

void EnemyEntity::SetNotFrozen() {
  if (frozen && animator) animator->speed = 1;
  // Cleared before Moving(), which does nothing while the enemy is frozen.
  frozen = false;
  Moving();
  if (ice) ice->SetActive(false);
}

// --- Walking --------------------------------------------------------------------------------

bool EnemyEntity::AtStopLine() const {
  const float x = gameObject().Position().x;
  const auto line = static_cast<float>(entityNumber);
  // Enemy 3 stops at x = 3 when coming from the right against the heroes, and at x = -3 from the
  // left in villain mode.
  return InVillainMode() ? x >= -line : x <= line;
}

void EnemyEntity::Step(float speed) {
  Vec3 p = gameObject().Position();
  p.x += (InVillainMode() ? 1.0f : -1.0f) * speed * static_cast<float>(DeltaTime());
  gameObject().SetPosition(p);
}

void EnemyEntity::LateUpdate() {
  if (fade && skeleton) skeleton->Fade();
  const LevelManager* lm = GetLevelManager();
  if (!lm) return;
  const bool worldMoving = lm->IsMoving();
  if (!worldMoving && !ghosted) return;  // (the world speed below is only read to move)
  const float v = lm->GetMoveSpeed();
  if (ghosted) {
    const float x = gameObject().Position().x;
    // Ghosts are removed once past the army: beyond -25 on the left, or 15 on the right in villain
    // mode.
    if (InVillainMode() ? x > 15 : x < -25) {
      scene().Destroy(&gameObject());
      return;
    }
    // A tower belongs to the ground and shifts only as the world does; other ghosts walk off even
    // when the world stands.
    if (!tower || worldMoving) Step(v);
    return;
  }
  // A frozen enemy is carried along by the world, yet still reports in at its stop line.
  if (frozen) {
    Step(v);
    if (AtStopLine()) InRange();
    return;
  }
  // Bodies drift past the stop line without reporting.
  if (dead) {
    Step(v);
    return;
  }
  // A set `moveSpeed` of 1 matches the world speed: with 1.5 and a world speed of 2 the enemy
  // moves at 2.5. A value of 0 means just the world speed.
  if (AtStopLine()) InRange();
  else Step(moveSpeed == 0 ? v : moveSpeed + v - 1);
}

void EnemyEntity::Moving() {
  if (frozen || !animator) return;
  const LevelManager* lm = GetLevelManager();
  // Ghosts keep the walking animation even while the world stands still.
  animator->SetFloat("VelocityX", ghosted || (lm && lm->IsMoving()) ? 3.0f : 0.0f);
}

void EnemyEntity::InRange() { Stopped(); }

void EnemyEntity::Stopped() {
  if (EntityManager* em = GetEntityManager()) em->EnemyStopped(entityNumber);
}

Routine EnemyEntity::StartAttackRoutine() {
  // A random start within the first second keeps enemies from all striking in step.
  co_await Wait(static_cast<double>(random().Range(0.0f, 1.0f)));
  for (;;) {
    co_await Wait(1.0);
    const LevelManager* lm = GetLevelManager();
    const bool worldMoving = lm && lm->IsMoving();
    // A boss holds back until BossStart() lets it be hurt.
    if (!gameEvent && !worldMoving && !dead && !frozen && !(boss && indestructable) && animator) {
      animator->SetTrigger("TriggerCombatAction");
      animator->SetTrigger("TriggerQuickAttack");
    }
  }
}

// --- Boss -----------------------------------------------------------------------------------

void BossEntity::SetUpKind(EnemyID /*newEnemyID*/) {
  // Set ahead of the early returns, because Initialize() and the damage code rely on it even when
  // no boss is listed.
  boss = true;
  EntityManager* em = GetEntityManager();
  if (!em) return;
  const auto& list = em->Bosses(InVillainMode());
  if (list.empty()) return;
  const int32_t n = static_cast<int32_t>(list.size());
  int32_t pick = random().Range(0, n);
  // Distance 300 gives index 2, the third boss, with conversation number 3. Past the end of the
  // list the random pick stands and `ordered_` is not set here.
  const int32_t index = (em->GetNextBossDistance() - 1) / 100;
  if (index >= 0 && index < n) {
    pick = index;
    ordered_ = true;
    bossConversation = list[static_cast<size_t>(index)]->bossConversation;
    if (ConversationManager* cm = GetConversationManager())
      bossTalk = cm->FindBossConversation(InVillainMode(), index + 1);
  }
  const PlayerEntity* t = list[static_cast<size_t>(pick)];
  entityName = t->entityName;
  ApplyLook(t->GetSkeleton());
  const Vec3 s = t->gameObject().transform.localScale;
  transform().localScale = s;
}

void BossEntity::SetMaxHealth() {
  GameManager* gm = GetGameManager();
  EntityManager* em = GetEntityManager();
  if (!gm || !em) return;
  maxHealth = BossHealth(gm->GenerateEnemyMaxHealth(), em->GetNextBossDistance());
}

void BossEntity::InRange() {
  ConversationManager* cm = GetConversationManager();
  // Ends any talk still running before the boss's own begins; it must not run on later calls, or
  // it would cut that one off.
  if (!arrived_ && cm) cm->FinishConversation();
  Stopped();
  // InRange() is called again on each frame the world moves with the boss at its line, so the talk
  // and the fight are started once.
  if (arrived_) return;
  arrived_ = true;
  // With nothing to say the fight starts at once; otherwise it waits the 8 s of
  // BossStartRoutine().
  if (!bossTalk || !cm) {
    BossStart();
    return;
  }
  cm->StartBossConversation(bossTalk);
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Mode);
  StartRoutine("BossStartRoutine", BossStartRoutine());
}

Routine BossEntity::BossStartRoutine() {
  co_await Wait(8.0);
  BossStart();
}

void BossEntity::BossStart() {
  indestructable = false;
  // The fight starts: the boss bar shows this boss (SetBossFightMode marks it stale).
  if (GameManager* gm = GetGameManager()) gm->SetBossFightMode();
}

void BossEntity::OnDead() {
  if (Notices* n = GetNotices()) n->bossKilled.Raise();
  // Either link may be empty, and a location already open is passed over, so the travel button is
  // not set again for it.
  for (Location* l : {linkedLocation, linkedLocation2})
    if (l && !l->IsLocationUnlocked()) {
      l->UnlockLocation();
      // The travel button flashes until the map is opened.
      if (SaveManager* save = GetSaveManager()) save->SaveData("TravelButton", 1);
      if (Notices* n = GetNotices()) n->MarkStale(Shown::Location);
    }
  if (WeeklyEventManager* events = GetWeeklyEventManager()) events->UpdateEvent(0, 1, WeeklyEventType::BossKills);
  GameManager* gm = GetGameManager();
  if (gm && gm->IsSeasonalEventActive()) gm->IncreaseSeasonCurrency(1);
  if (EntityManager* em = GetEntityManager()) ++em->bossesBeaten;
  // A boss picked at random took no conversation from the list, so there is none of its own to
  // end.
  if (ConversationManager* cm = GetConversationManager(); cm && ordered_) cm->FinishConversation();
}

// --- Tower and quest giver ------------------------------------------------------------------

void TowerEntity::SetUpKind(EnemyID /*newEnemyID*/) {
  // As a game event the tower does not attack, cannot be turned into a sheep and leaves as a
  // ghost.
  gameEvent = true;
  tower = true;
  enemyID = EnemyID::Tower;
}

void TowerEntity::InRange() {
  // The perks are drawn before the screen that offers them is requested.
  if (PerkManager* pm = GetPerkManager()) pm->CreateRandomList();
  const LevelManager* lm = GetLevelManager();
  if (lm && lm->IsMoving())
    if (Notices* n = GetNotices()) n->RequestScreen(ScreenRequest::PerkOffer);
  Stopped();
}

void GameEvent::SetUpKind(EnemyID /*newEnemyID*/) {
  gameEvent = true;
  enemyID = EnemyID::QuestGiver;
  if (EntityManager* em = GetEntityManager())
    ApplyLook(InVillainMode() ? em->evilQuestGiverLook : em->goodQuestGiverLook);
}

void QuestGiver::InRange() {
  // A quest already under way is kept; the giver then simply stops at its line.
  if (QuestManager* qm = GetQuestManager(); qm && !qm->IsQuestActive()) {
    qm->SetRandomQuest(InVillainMode());
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::Quest);
  }
  Stopped();
}

}  // namespace hs
