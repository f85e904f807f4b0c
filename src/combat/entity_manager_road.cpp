// The enemy side of the entity manager: the group on the road, the special walkers'
// schedule, the saved slots, and the player's taps.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "progression/item.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"

namespace hs {

namespace {

// Every key saved here starts with the army in play, so each army keeps its own schedule and
// slots: LastTower is stored as GoodLastTower or EvilLastTower.
std::string Side() { return GameClass::InVillainMode() ? "Evil" : "Good"; }

}  // namespace

// --- Walker schedule ------------------------------------------------------------------------

int32_t EntityManager::GetNextQuestGiverDistance() const {
  const int64_t last = GetSaveManager()->GetSaveData(Side() + "LastQuestGiver");
  // The sum is made in 64 bits and capped before narrowing, so a saved value near the 32-bit limit
  // cannot wrap to a negative distance. A last meeting at 200 puts the next at 300.
  return static_cast<int32_t>(std::min<int64_t>(last + 100, std::numeric_limits<int32_t>::max()));
}

int32_t EntityManager::GetNextTowerDistance() const {
  const int64_t last = GetSaveManager()->GetSaveData(Side() + "LastTower");
  return static_cast<int32_t>(std::min<int64_t>(last + 100, std::numeric_limits<int32_t>::max()));
}

void EntityManager::SaveLastBoss(int32_t amount) { GetSaveManager()->SaveData(Side() + "LastBoss", amount); }
void EntityManager::SaveLastQuestGiver(int32_t amount) { GetSaveManager()->SaveData(Side() + "LastQuestGiver", amount); }
void EntityManager::SaveLastTower(int32_t amount) { GetSaveManager()->SaveData(Side() + "LastTower", amount); }

// Tries the boss first, then the quest giver, then the tower, and returns true as soon as one is
// due and may appear. RemoveEnemyEntity calls it with an empty group and fills the road with
// ordinary enemies when it returns false.
bool EntityManager::CheckForEvent() {
  GameManager* gm = GetGameManager();
  const double distance = gm->GetDistance();
  // Converting a double outside the int32_t range is undefined, so the distance is bounded before
  // the cast. The fraction is dropped: 296.9 counts as 296.
  const auto d = static_cast<int32_t>(std::clamp(distance, -2e9, 2e9));
  // The Evil army meets its enemies on the negative side of x, so every offset is mirrored by this
  // sign.
  const float s = InVillainMode() ? -1.0f : 1.0f;
  const int32_t b = GetNextBossDistance(), q = GetNextQuestGiverDistance(), t = GetNextTowerDistance();
  // A group emptied while the army leaves the road (a poison tick, a soldier's arrow during
  // the transition) places no boss: boss mode would keep the army from ever travelling back.
  const LevelManager* lm = GetLevelManager();
  // An event is due from four units before its distance. With the army at 297 and the boss at 300
  // the remaining 3 gives x = 6, or -6 for Evil. LastBoss is not written here but in
  // RemoveEnemyEntity, once the boss is beaten.
  if (b - d <= 4 && !(lm && lm->IsTravelling())) {
    gm->SetBossMode();
    AddBoss(2.0f * static_cast<float>(b - d) * s, 0, 0, b);
    // The main screen's mode text and menu buttons refresh here once the HUD exists.
    return true;
  }
  if (q - d <= 4) {
    const QuestManager* qm = GetQuestManager();
    if (!qm || !qm->IsQuestActive()) {
      AddQuestGiver(2.0f * static_cast<float>(q - d) * s, 0, 0);
      SaveLastQuestGiver(q);
      return true;
    }
    // While a quest is active the meeting is used up without a quest giver, so the same distance
    // does not come due again at the next check. Control then goes on to the tower.
    SaveLastQuestGiver(q);
  }
  if (t - d <= 4) {
    PerkManager* pm = GetPerkManager();
    if (pm && pm->GetPerkCount() >= 2) {
      AddTower(2.0f * static_cast<float>(t - d) * s, 0, 0);
      SaveLastTower(t);
      return true;
    }
    // With fewer than two perks the tower is passed over in the same way, and the false result
    // lets the caller place a random group instead.
    SaveLastTower(t);
    return false;
  }
  return false;
}

void EntityManager::CreateRandomGroup() {
  const int32_t n = random().Range(1, 4);
  const float s = InVillainMode() ? -1.0f : 1.0f;
  // The enemies stand one unit apart starting five from the origin: 5, 6, 7 for the Good army and
  // -5, -6, -7 for the Evil one.
  for (int32_t i = 0; i < n; ++i) AddEnemy((5.0f + static_cast<float>(i)) * s, 0, 0, false, EnemyID::None);
}

// --- Creating walkers -----------------------------------------------------------------------

namespace {

// The common path of bosses, towers and quest givers: copy the template, set it upright,
// initialize it and append it to the group. A missing template or component gives null and leaves
// the list as it was, so callers test the result before using it.
template <class T>
T* Place(Scene& scene, const T* original, Vec3 at, std::vector<EnemyEntity*>& list, EnemyID kind) {
  if (!original) return nullptr;
  GameObject* o = scene.Instantiate(original->gameObject(), at);
  o->transform.localEulerAngles = {0, 0, 0};
  auto* e = o->GetComponent<T>();
  if (!e) return nullptr;
  e->SetDrawingDepth(GameEntity::kWalkerDepth);  // bosses, towers and quest givers stand behind the army
  const auto count = static_cast<int32_t>(list.size());
  // The number is the place the walker is about to take, counted from 1, so it has to be worked
  // out before push_back.
  e->Initialize(count + 1, false, kind);
  list.push_back(e);
  return e;
}

}  // namespace

EnemyEntity* EntityManager::AddEnemy(float x, float y, float z, bool start, EnemyID newEnemyID) {
  if (!enemyBase) return nullptr;
  GameObject* o = scene().Instantiate(enemyBase->gameObject(), Vec3{x, y, z});
  o->transform.localEulerAngles = {0, 0, 0};
  auto* e = o->GetComponent<EnemyEntity>();
  e->SetDrawingDepth(GameEntity::kWalkerDepth);
  const auto count = static_cast<int32_t>(activeEnemies.size());
  e->Initialize(count + 1, start, newEnemyID);
  // FreezeEnemies reaches just the enemies present at that moment; one added during the freeze has
  // to be stopped here.
  if (frozen) e->SetFrozen(true);
  activeEnemies.push_back(e);
  // The kind is read back from the entity after Initialize, because the argument may be None.
  SaveEnemyType(count + 1, e->enemyID);
  return e;
}

GameEvent* EntityManager::AddQuestGiver(float x, float y, float z) {
  auto* e = Place(scene(), questGiverBase, Vec3{x, y, z}, activeEnemies, EnemyID::QuestGiver);
  // Place has already appended the walker, so the list size is now its own number and names its
  // slot.
  if (e) SaveEnemyType(static_cast<int32_t>(activeEnemies.size()), e->enemyID);
  return e;
}

TowerEntity* EntityManager::AddTower(float x, float y, float z) {
  auto* e = Place(scene(), InVillainMode() ? evilTower : goodTower, Vec3{x, y, z}, activeEnemies, EnemyID::Tower);
  if (e) SaveEnemyType(static_cast<int32_t>(activeEnemies.size()), e->enemyID);
  return e;
}

BossEntity* EntityManager::AddBoss(float x, float y, float z, int32_t nextEventDistance) {
  auto* b = Place(scene(), bossBase, Vec3{x, y, z}, activeEnemies, EnemyID::None);
  if (!b) return nullptr;
  ++bossesMet;
  // The boss banner of the main screen shows its name and rig once the HUD exists.
  if (const LevelManager* lm = GetLevelManager()) {
    // The location is looked up by the distance the boss is scheduled for, not by the army's
    // present one, which can still be up to four units short of it.
    if (Location* l = lm->GetLocationByDistance(nextEventDistance, InVillainMode())) {
      b->linkedLocation = l;
      b->linkedLocation2 = l->secondLocation;
    }
  }
  return b;
}

// --- The group ------------------------------------------------------------------------------

void EntityManager::RemoveEnemyEntity(int32_t number) {
  if (!IsMainLocation()) return;
  // Numbers count from 1 and match places in the list; one outside the group is ignored.
  if (number < 1 || number > static_cast<int32_t>(activeEnemies.size())) return;
  EnemyEntity* e = activeEnemies[static_cast<size_t>(number - 1)];
  GameManager* gm = GetGameManager();
  if (e->IsBoss()) {
    gm->FinishBossMode();
    // The boss's distance in hundreds picks the one-time rewards: a boss at 500 gives 5 and earns
    // 25 points, one at 1000 gives 10 and earns 10 gems.
    const int32_t k = GetNextBossDistance() / 100;
    if (k == 5) gm->AddUnearnedBossPoints(25, InVillainMode());
    if (k == 10) gm->AddGems(10);
    if (k == 17)
      if (ItemManager* items = GetItemManager())
        if (Item* potion = items->GetBossKillItem()) potion->AddItemQuantity(1, InVillainMode());
    SaveLastBoss(GetNextBossDistance());
  }
  // Kept for the last step: after a tower the road is not set moving from here, after other
  // walkers it is.
  const bool wasTower = e->IsTower();
  activeEnemies.erase(activeEnemies.begin() + (number - 1));
  // The refill comes before the renumbering, so survivors and newcomers alike end up with numbers
  // that match their places.
  if (activeEnemies.empty() && !CheckForEvent()) CreateRandomGroup();
  RefreshEntityNumbers();
  if (!wasTower)
    if (LevelManager* lm = GetLevelManager()) lm->StartMoving();
}

// Restores the rule that entityNumber is the list index plus one. After the first of three is
// removed, the old second becomes 1; with a stale number RemoveEnemyEntity would drop the wrong
// walker.
void EntityManager::RefreshEntityNumbers() {
  for (size_t i = 0; i < activeEnemies.size(); ++i) activeEnemies[i]->entityNumber = static_cast<int32_t>(i + 1);
}

void EntityManager::EnemyStopped(int32_t newEnemyNumber) {
  // The road halts for the head of the group alone; a stop further back leaves the scrolling as it
  // is.
  if (newEnemyNumber == 1)
    if (LevelManager* lm = GetLevelManager()) lm->StopMoving();
}

void EntityManager::DismissEventWalker() {
  EnemyEntity* first = GetFirstActiveEnemy();
  if (first && first->IsGameEvent()) first->SetDead();
}

// --- Slots ----------------------------------------------------------------------------------

void EntityManager::SaveEnemyType(int32_t enemyNo, EnemyID enemyType) {
  // The enum's number is what gets stored, under keys such as GoodEnemyType2, so changing the
  // values of EnemyID would change what existing saves restore.
  GetSaveManager()->SaveData(Side() + "EnemyType" + std::to_string(enemyNo), static_cast<int32_t>(enemyType));
}

EnemyID EntityManager::GetEnemyType(int32_t enemyNo) const {
  return static_cast<EnemyID>(GetSaveManager()->GetSaveData(Side() + "EnemyType" + std::to_string(enemyNo)));
}

void EntityManager::SaveEnemyPosition(int32_t enemyNo, float xPosition) {
  if (enemyNo < 1 || enemyNo > 3) {
    GetSaveManager()->SaveDataFloat(Side() + "Enemy" + std::to_string(enemyNo), xPosition);
    return;
  }
  // The three slots are written every frame: through handles, one set per army.
  auto& slots = enemySlotKeys_[InVillainMode() ? 1 : 0];
  // An empty name marks a set of handles not built yet. The three are filled together, so testing
  // the first is enough.
  if (slots[0].name().empty())
    for (int n = 1; n <= 3; ++n)
      slots[static_cast<size_t>(n - 1)] = PrefKey(Side() + "Enemy" + std::to_string(n));
  GetSaveManager()->SaveDataFloat(slots[static_cast<size_t>(enemyNo - 1)], xPosition);
}

float EntityManager::GetEnemyPosition(int32_t enemyNo) const {
  return GetSaveManager()->GetSaveDataFloat(Side() + "Enemy" + std::to_string(enemyNo));
}

void EntityManager::LateUpdate() {
  if (!IsMainLocation() || !GetSaveManager()) return;
  for (int32_t n = 1; n <= 3; ++n) {
    // A place without an enemy is written as 0, which RestoreEnemy takes for an empty slot. This
    // also wipes the positions of enemies that have since gone.
    const float x = n <= static_cast<int32_t>(activeEnemies.size())
                        ? activeEnemies[static_cast<size_t>(n - 1)]->gameObject().Position().x
                        : 0.0f;
    SaveEnemyPosition(n, x);
  }
}

void EntityManager::RestoreEnemies() {
  for (int32_t n = 1; n <= 3; ++n) RestoreEnemy(n);
  // With all three slots empty the road would have nobody on it, so a fresh group is made.
  if (activeEnemies.empty()) CreateRandomGroup();
}

void EntityManager::RestoreEnemy(int32_t number) {
  // Kind and position are read before anything is added, because adding writes a kind slot itself.
  // If slot 1 is empty, the enemy from slot 2 becomes number 1 and rewrites slot 1. Starting from
  // an empty group, slots still to be read are not overwritten.
  const EnemyID kind = GetEnemyType(number);
  const float x = GetEnemyPosition(number);
  if (x == 0) return;
  if (kind == EnemyID::Tower) {
    PerkManager* pm = GetPerkManager();
    // The conditions of CheckForEvent are tested again, since they may no longer hold; an ordinary
    // enemy then takes the walker's place at the same x.
    if (pm && pm->GetPerkCount() >= 2) AddTower(x, 0, 0);
    else AddEnemy(x, 0, 0, false, EnemyID::None);
  } else if (kind == EnemyID::QuestGiver) {
    const QuestManager* qm = GetQuestManager();
    if (qm && qm->IsQuestActive()) AddEnemy(x, 0, 0, false, EnemyID::None);
    else AddQuestGiver(x, 0, 0);
  } else {
    AddEnemy(x, 0, 0, false, kind);
  }
}

void EntityManager::DestroyEnemies() {
  for (EnemyEntity* e : activeEnemies) scene().Destroy(&e->gameObject());
  activeEnemies.clear();
}

void EntityManager::FreezeEnemies() {
  // The flag outlives this loop: AddEnemy consults it for enemies that arrive later.
  frozen = true;
  for (EnemyEntity* e : activeEnemies) e->SetFrozen(true);
}

void EntityManager::UnFreezeEnemies() {
  frozen = false;
  for (EnemyEntity* e : activeEnemies) e->SetNotFrozen();
}

// --- Taps -----------------------------------------------------------------------------------

void EntityManager::MainPlayerTap() {
  if (PlayerEntity* p = GetPrimaryPlayer()) p->AttackEnemy();
}

void EntityManager::Update() {
  const PointerState& pointer = engine().pointer();
  // A press the interface has already used must not also strike the enemy.
  if (pointer.pressedThisFrame && !pointer.consumedByUi && IsGameStarted() && IsMainLocation()) MainPlayerTap();
}

}  // namespace hs

// --- Mascot, gold bags and bombs ------------------------------------------------------------

#include "combat/flying_pickup.h"
#include "combat/mascot.h"
#include "journey/bonus_manager.h"

namespace hs {

void EntityManager::PositionMascot(bool evil) {
  // The old mascot goes before the conditions are tested, so an army without the bonus or without
  // a template ends up with none.
  if (activeMascot) {
    scene().Destroy(&activeMascot->gameObject());
    activeMascot = nullptr;
  }
  const BonusManager* b = GetGameManager()->bonusManager;
  if (!b || b->GetBonus(BonusID::BonusMascot) == 0) return;
  Mascot* t = evil ? evilMascot : goodMascot;
  if (!t) return;
  int32_t a = 0;
  for (const PlayerEntity* p : Players(evil))
    if (p->IsPlayerPurchased() && p->IsUnlocked()) ++a;
  // The more heroes are hired, the further back the mascot stands, in one of three rows. With 7
  // heroes a Good mascot is placed at x = -2.8 and y = -1, as 7 % 3 is 1.
  const Vec3 at{(evil ? 0.4f : -0.4f) * static_cast<float>(a), -static_cast<float>(a % 3), 0};
  activeMascot = scene().Instantiate(t->gameObject(), at)->GetComponent<Mascot>();
  activeMascot->Initialize();
}

double EntityManager::NextFlyingCoinWait() {
  const BonusManager* b = GetGameManager() ? GetGameManager()->bonusManager : nullptr;
  if (b && b->GetBonus(BonusID::BonusFlyingCoins) > 0) return 23.0 + random().Range(0, 15);
  return 45.0 + random().Range(0, 30);
}

namespace {

template <class T>
T* Fly(Scene& scene, const T* original) {
  const bool evil = GameClass::InVillainMode();
  // The start lies on the side the army comes from in each case, and the Evil copy is turned by
  // 180 degrees. The template is used without a test, so callers check it first.
  GameObject* o = scene.Instantiate(original->gameObject(), Vec3{evil ? -6.0f : 4.0f, 1.5f, 0});
  o->transform.localEulerAngles = {0, evil ? 180.0f : 0.0f, 0};
  return o->GetComponent<T>();
}

}  // namespace

FlyingCoin* EntityManager::SpawnFlyingCoin() {
  if (!flyingCoin || !IsMainLocation()) return nullptr;
  return Fly(scene(), flyingCoin);
}

FlyingBomb* EntityManager::SpawnFlyingBomb() {
  if (!flyingBomb || !IsMainLocation()) return nullptr;
  return Fly(scene(), flyingBomb);
}

Routine EntityManager::FlyingCoinRoutine() {
  for (;;) {
    co_await Wait(1.0);
    // The wait is drawn anew each round, so a bonus gained during one wait shortens the next one,
    // not the current one.
    co_await Wait(NextFlyingCoinWait());
    SpawnFlyingCoin();
  }
}

Routine EntityManager::FlyingBombsRoutine() {
  for (;;) {
    // This wait also paces the loop while the bonus is missing: without it the routine would go
    // round forever and never hand control back.
    co_await Wait(1.0);
    const BonusManager* b = GetGameManager() ? GetGameManager()->bonusManager : nullptr;
    if (b && b->GetBonus(BonusID::BonusFlyingBomb) > 0) {
      co_await Wait(35.0 + random().Range(0, 20));
      SpawnFlyingBomb();
    }
  }
}

}  // namespace hs
