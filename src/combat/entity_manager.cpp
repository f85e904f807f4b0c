/*
 * Copies hero templates into the scene, as the line-up on the road or as the two sides of a
 * battle, and works out who is bought, who is hired and how much damage an army deals. The
 * template lists hold the authored heroes, while activePlayers and the battle lists hold scene
 * copies that are destroyed and made anew. Initialize subscribes to the refresh event at start-up;
 * from then on RefreshGame tears the scene down and rebuilds it for the current army and location.
 * Hiring and the last boss go through the save manager, and the battle's winner follows from the
 * kept damage totals.
 */
#include "combat/entity_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/cheat_id.h"
#include "combat/mascot.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"
#include "platform/store/preference_store.h"
#include "progression/achievement_manager.h"

namespace hs {

// Leaves out the run state, the refresh subscription and the kept damage totals, so a copy never
// holds the source's scene objects. The copied pointers still name the same templates. A new
// authored field has to be added here too, or copies will lose it.
EntityManager::EntityManager(const EntityManager& o)
    : Cloneable(o),
      skeletons(o.skeletons),
      goodPlayers(o.goodPlayers),
      evilPlayers(o.evilPlayers),
      sheepSkeleton(o.sheepSkeleton),
      cheatLooks(o.cheatLooks),
      enemyBase(o.enemyBase),
      bossBase(o.bossBase),
      questGiverBase(o.questGiverBase),
      goodTower(o.goodTower),
      evilTower(o.evilTower),
      goodBosses(o.goodBosses),
      evilBosses(o.evilBosses),
      goodQuestGiverLook(o.goodQuestGiverLook),
      evilQuestGiverLook(o.evilQuestGiverLook),
      genieSkeleton(o.genieSkeleton),
      devilSkeleton(o.devilSkeleton),
      flyingCoin(o.flyingCoin),
      flyingBomb(o.flyingBomb),
      goodMascot(o.goodMascot),
      evilMascot(o.evilMascot) {}

void EntityManager::Awake() {
  // The gold bag and bomb timers run for as long as the manager lives.
  StartRoutine("FlyingCoin", FlyingCoinRoutine());
  StartRoutine("FlyingBombs", FlyingBombsRoutine());
  // A copied manager arrives with the source's entries, so the list is emptied before it is filled
  // from both armies.
  skeletons.clear();
  for (const auto* army : {&goodPlayers, &evilPlayers})
    for (PlayerEntity* p : *army) {
      GameObject& rigObject = p->gameObject();
      skeletons.push_back(&rigObject);
      Skeleton* rig = rigObject.GetComponent<Skeleton>();
      if (!rig) {
        rig = rigObject.AddComponent<Skeleton>();
        rig->SetSkeleton();
        rig->StoreBackups();
      }
      p->skeleton = rig;
    }
}

// The callback captures this, so the subscription must not outlive the manager.
void EntityManager::OnDestroy() { refreshSubscription_.Reset(); }

void EntityManager::Initialize() {
  GameManager* gm = GetGameManager();
  refreshSubscription_ = Subscription(gm->refreshGame, [this] { RefreshGame(); });

  // Bosses already passed: the next one stands ahead of the army.
  const std::string lastBossKey = InVillainMode() ? "EvilLastBoss" : "GoodLastBoss";
  const double distance = gm->GetDistance();
  const double behind = distance - GetNextBossDistance();
  if (behind > 0) {
    // Rounding up keeps the next boss from standing behind the army. With the last boss at 200 and
    // the army at 450, the next was due at 300, so behind is 150, two steps are added, 400 is
    // saved and the next boss stands at 500.
    const double steps = std::ceil(behind / 100.0);
    const double last = static_cast<double>(GetSaveManager()->GetSaveData(lastBossKey)) + 100.0 * steps;
    // The limit is applied while the value is still a double, because casting one beyond the
    // int32_t range is undefined.
    GetSaveManager()->SaveData(lastBossKey,
                               static_cast<int32_t>(std::min(last, static_cast<double>(std::numeric_limits<int32_t>::max()))));
  }

  allPlayers.clear();
  allPlayers.insert(allPlayers.end(), goodPlayers.begin(), goodPlayers.end());
  allPlayers.insert(allPlayers.end(), evilPlayers.begin(), evilPlayers.end());
  UnlockPrimaryCharacter();
  CreatePlayerEntities();
}

// The old copies go before new ones are made, since CreatePlayerEntities only appends to
// activePlayers and would leave the old line-up in front. The start position is set after that,
// because GetPrimaryPlayer reads the first entry of the new line-up.
void EntityManager::RefreshGame() {
  frozen = false;
  DestroyEnemies();
  DestroyPlayers();
  DestroyBattleLists();
  CreatePlayerEntities();
  UnFreezeEnemies();
  if (LevelManager* lm = GetLevelManager()) {
    lm->ExitDoubleMode();
    lm->RefreshLocationList();
  }
  if (IsMainLocation()) {
    RestoreEnemies();
  } else {
    if (IsBattleLocation()) CreateBattleEntities();
    if (PlayerEntity* primary = GetPrimaryPlayer(); primary && GetLocation())
      primary->gameObject().SetPosition(GetLocation()->startPosition);
  }
  // Walker schedule upkeep: the first quest-giver and tower slots, then quest-giver slots
  // already walked past are skipped (tower slots are not: overdue towers come one by one).
  if (GetNextQuestGiverDistance() == 100) SaveLastQuestGiver(-75);
  // With slots 100 metres apart, -50 puts the first tower at 50 metres, and the -75 above puts the
  // first quest giver at 25.
  if (GetNextTowerDistance() == 100) SaveLastTower(-50);
  const double distance = GetGameManager()->GetDistance();
  // Each save moves the slot on. The upper bound ends the loop near the largest int32_t, where the
  // distance has no room left for another 100 metres.
  while (distance > GetNextQuestGiverDistance() && GetNextQuestGiverDistance() < std::numeric_limits<int32_t>::max() - 100)
    SaveLastQuestGiver(GetNextQuestGiverDistance());
  if (LevelManager* lm = GetLevelManager()) lm->StartMoving();
}

void EntityManager::CreatePlayerEntities() {
  const bool evil = InVillainMode();
  const float step = evil ? 0.4f : -0.4f;
  int32_t k = 0;
  // k counts only the bought heroes, so a skipped one leaves no gap. In the Good army k = 4 gives
  // x = -1.6 and y = -1, the second of three rows; the Evil line-up is the same mirrored in x.
  for (PlayerEntity* t : Players(evil)) {
    if (!t->IsPlayerPurchased()) continue;
    const Vec3 at{step * static_cast<float>(k), -static_cast<float>(k % 3), 0};
    GameObject* o = scene().Instantiate(t->gameObject(), at);
    auto* p = o->GetComponent<PlayerEntity>();
    if (Skeleton* rig = o->GetComponent<Skeleton>()) rig->LinkPlayerEntity(p);
    // The main character in front; then the front rows before the back ones, and within a
    // row the one nearer the enemies before the one behind it.
    p->SetDrawingDepth(k == 0 ? GameEntity::kMainDepth : GameEntity::kRowDepth * (k % 3) - k / 3);
    ++k;
    // k is already incremented, so the main hero is number 1 here although its index in
    // activePlayers is 0.
    p->Initialize(k);
    activePlayers.push_back(p);
  }
  // Walks activePlayers, so it has to wait until the loop has filled the list.
  ApplyCheats();
  if (IsMainLocation()) PositionMascot(evil);
  PlayersUpdated();
}

// The list and the mascot pointer are cleared along with the objects, so GetPrimaryPlayer returns
// null until a new line-up is made.
void EntityManager::DestroyPlayers() {
  for (PlayerEntity* p : activePlayers) scene().Destroy(&p->gameObject());
  activePlayers.clear();
  if (activeMascot) scene().Destroy(&activeMascot->gameObject());
  activeMascot = nullptr;
}

void EntityManager::ResetPlayers() {
  DestroyPlayers();
  CreatePlayerEntities();
}

void EntityManager::UpdatePlayers() {
  for (PlayerEntity* p : activePlayers) p->UpdatePlayer();
}

void EntityManager::PlayersUpdated() {
  // The camera refits itself to the line-up once the scenery and camera join.
}

void EntityManager::Reset() {
  for (const auto* army : {&goodPlayers, &evilPlayers})
    for (PlayerEntity* p : *army) p->Reset();
  // Comes after the resets, so that they cannot undo the hiring of the main heroes.
  UnlockPrimaryCharacter();
  for (const char* side : {"Good", "Evil"}) {
    // With 0 saved, the first boss is due at 100 metres again.
    GetSaveManager()->SaveData(std::string(side) + "LastBoss", 0);
    GetSaveManager()->SaveData(std::string(side) + "LastQuestGiver", -75);
    GetSaveManager()->SaveData(std::string(side) + "LastTower", -50);
  }
}

PlayerEntity* EntityManager::GetPlayerEntityByOrder(int32_t number) const {
  if (number < 0 || number >= static_cast<int32_t>(activePlayers.size())) return nullptr;
  return activePlayers[static_cast<size_t>(number)];
}

int32_t EntityManager::GetAcitveHeroNumber() const {
  return static_cast<int32_t>(std::count_if(activePlayers.begin(), activePlayers.end(),
                                            [](const PlayerEntity* p) { return p->IsUnlocked(); }));
}

// Searches the templates of both armies, so it also finds heroes who are not on screen. Changes to
// the result touch the template, not its scene copy.
PlayerEntity* EntityManager::FindPlayerByEntity(EntityID id) const {
  for (const auto* army : {&goodPlayers, &evilPlayers})
    for (PlayerEntity* p : *army)
      if (p->entityID == id) return p;
  return nullptr;
}

bool EntityManager::IsLivePlayer(const PlayerEntity* hero) const {
  if (!hero) return false;
  for (const auto* list : {&allPlayers, &activePlayers, &battleGoodPlayersPersistant, &battleEvilPlayersPersistant})
    if (std::find(list->begin(), list->end(), hero) != list->end()) return true;
  return false;
}

// Finds the scene copy, and returns null for a hero of the other army or one not bought when the
// line-up was made.
PlayerEntity* EntityManager::FindActivePlayerEntityByID(EntityID entityIDToCheck) const {
  for (PlayerEntity* p : activePlayers)
    if (p->entityID == entityIDToCheck) return p;
  return nullptr;
}

bool EntityManager::IsPlayerPurchasedByEntityID(EntityID id) const {
  const PlayerEntity* p = FindPlayerByEntity(id);
  return p && p->IsPlayerPurchased();
}

Skeleton* EntityManager::GetFirstPlayerSkeleton(bool evil) const {
  const auto& list = Players(evil);
  return list.empty() ? nullptr : list.front()->GetSkeleton();
}

std::vector<PlayerEntity*> EntityManager::GetListOfUnlockedHeroes(bool evil) const {
  std::vector<PlayerEntity*> out;
  const auto& list = Players(evil);
  // Starts at 1 to leave out the main hero. GoodAdventurer and EvilCyclops are listed even before
  // they are hired.
  for (size_t i = 1; i < list.size(); ++i) {
    PlayerEntity* p = list[i];
    if (p->IsUnlocked() || p->entityID == EntityID::GoodAdventurer || p->entityID == EntityID::EvilCyclops)
      out.push_back(p);
  }
  return out;
}

// The line-up order decides who is next: the first hero bought but not yet hired. Once all are
// hired the result is null and UnlockNextPlayerCharacter does nothing.
PlayerEntity* EntityManager::GetNextPlayerCharacter() const {
  for (PlayerEntity* p : activePlayers)
    if (p->IsPlayerPurchased() && !p->IsUnlocked()) return p;
  return nullptr;
}

void EntityManager::UnlockNextPlayerCharacter() {
  if (PlayerEntity* h = GetNextPlayerCharacter()) h->Unlock(true);
}

PlayerEntity* EntityManager::GetPurchasableCharacter() const {
  return FindPlayerByEntity(InVillainMode() ? EntityID::EvilMinotaur : EntityID::GoodNinja);
}

void EntityManager::PurchaseEntity() {
  GameManager* gm = GetGameManager();
  if (gm->GetGems() < kPremiumGemPrice) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gems));
    return;
  }
  PlayerEntity* p = GetPurchasableCharacter();
  // Checked before the gems are taken, so a hero already bought costs nothing.
  if (!p || p->IsPlayerPurchased()) return;
  gm->AddGems(-kPremiumGemPrice);
  p->PurchasePlayer();
  // Buying also hires the hero, through the same key that UnlockPrimaryCharacter writes for the
  // main heroes.
  GetSaveManager()->SaveData(p->Key("Unlocked"), 1);
}

void EntityManager::UnlockPrimaryCharacter() {
  for (const auto* army : {&goodPlayers, &evilPlayers})
    if (!army->empty()) GetSaveManager()->SaveData(army->front()->Key("Unlocked"), 1);
}

void EntityManager::ApplyCheats() {
  const bool bigHead = IsCheatActive(CheatID::CheatBigHead);
  const bool tiny = IsCheatActive(CheatID::CheatTiny);
  for (PlayerEntity* p : activePlayers) {
    Skeleton* rig = p->GetSkeleton();
    if (!rig) continue;
    // Sizes are set outright, not multiplied, so repeated calls do not add up and a cheat switched
    // off brings the head back to 1.
    if (SpriteRenderer* head = rig->head()) head->transform().localScale = bigHead ? Vec3{2, 2, 2} : Vec3{1, 1, 1};
    rig->ApplyCheats();
    // The hero and its rig share one transform.
    p->tiny = tiny;
    rig->transform().localScale = tiny ? Vec3{0.5f, 0.5f, 0.5f} : Vec3{1, 1, 1};
    p->growSize = rig->transform().localScale;  // the growth rests at the look's size
  }
}

// Returns the kept total while all its inputs match, else sums again and stores the inputs beside
// the result. Anything new that GetDPS comes to depend on must join both the comparison and the
// stored values, or a stale total will be returned.
double EntityManager::KeptDPS(bool evil, bool withoutPurchase) const {
  DpsMemo& m = dpsMemo_[evil ? 1 : 0][withoutPurchase ? 1 : 0];
  GameManager* gm = GetGameManager();
  const BonusManager* bonuses = gm ? gm->bonusManager : nullptr;
  const PreferenceStore* store = gm && gm->saveManager ? &gm->saveManager->store() : nullptr;
  const uint64_t ints = store ? store->IntsVersion() : 0;
  // Takes the distance of the army asked about, not of the one in play, since EvilVictory needs
  // both totals at once.
  const bool snow = gm && (evil ? gm->evilDistance : gm->goodDistance) >= 600.0;
  const std::vector<PlayerEntity*>& players = Players(evil);
  const BonusManager::Table* table = bonuses ? (evil ? &bonuses->evilBonuses : &bonuses->goodBonuses) : nullptr;
  // The bonus table is compared by content, because its values can change while the manager's
  // address stays the same.
  if (m.valid && m.game == gm && m.bonuses == bonuses && m.store == store && m.ints == ints && m.snow == snow &&
      m.players == players && (!table || m.table == *table))
    return m.total;
  double total = 0;
  for (const PlayerEntity* p : players)
    if (!p->main && (withoutPurchase ? p->purchased : p->IsPlayerPurchased()) && p->IsUnlocked()) total += p->GetDPS();
  m.valid = true;
  m.game = gm;
  m.bonuses = bonuses;
  m.store = store;
  m.ints = ints;
  m.snow = snow;
  m.players = players;
  if (table) m.table = *table;
  m.total = total;
  return total;
}

double EntityManager::GetTotalDPS(bool evil) const { return KeptDPS(evil, false); }

double EntityManager::GetTotalDPSWithoutPurchase(bool evil) const { return KeptDPS(evil, true); }

void EntityManager::CalculateBonuses(bool evil) {
  for (const PlayerEntity* p : Players(evil)) p->CalculateBonus();
}

void EntityManager::CheckAllPlayersForAchievements() {
  // Summed in 64 bits so that many high levels cannot overflow.
  int64_t levels = 0;
  for (const PlayerEntity* p : activePlayers) {
    p->CheckLevelAchievement();
    levels += p->GetLevel();
  }
  if (AchievementManager* am = GetAchievementManager())
    am->CompleteAchievement(
        InVillainMode() ? AchievementID::AchievementEvilTotalLevels : AchievementID::AchievementGoodTotalLevels,
        static_cast<double>(levels));
}

// --- Army battle line-ups ----------------------------------------------------------------

void EntityManager::CreateBattleEntities() {
  // CreateSide appends, and the whole standing lists are then copied into the persistent ones.
  // DestroyBattleLists must therefore run between two calls, or the same copy would be listed and
  // destroyed twice.
  CreateSide(battleEvilPlayers, true);
  CreateSide(battleGoodPlayers, false);
  battleEvilPlayersPersistant.insert(battleEvilPlayersPersistant.end(), battleEvilPlayers.begin(),
                                     battleEvilPlayers.end());
  battleGoodPlayersPersistant.insert(battleGoodPlayersPersistant.end(), battleGoodPlayers.begin(),
                                     battleGoodPlayers.end());
}

void EntityManager::CreateSide(std::vector<PlayerEntity*>& list, bool evil) {
  int32_t k = 0;
  for (PlayerEntity* t : Players(evil)) {
    if (!t->IsUnlocked()) continue;
    // The sides spread away from each other: the fifth hired hero, k = 4, stands at x = 5.6 for
    // Evil and at -1.6 for Good.
    const float x = (evil ? 4.0f : 0.0f) + (evil ? 0.4f : -0.4f) * static_cast<float>(k);
    GameObject* o = scene().Instantiate(t->gameObject(), Vec3{x, -static_cast<float>(k % 3), 0});
    auto* p = o->GetComponent<PlayerEntity>();
    p->InitializeForBattle(k);
    p->SetDrawingDepth(GameEntity::kRowDepth * (k % 3) - k / 3);
    list.push_back(p);
    ++k;
  }
}

void EntityManager::StopBattleMovement() {
  for (const auto* side : {&battleGoodPlayers, &battleEvilPlayers})
    for (PlayerEntity* p : *side) p->StopCharge();
}

// A losing side of three returns true on the third call. A winning side of three loses two and
// then returns false however often it is called. A side that is already empty returns true.
bool EntityManager::BattleDie(bool evil) {
  auto& standing = evil ? battleEvilPlayers : battleGoodPlayers;
  if (!standing.empty()) {
    // The winner is worked out anew on each call, so a change in the totals during a battle could
    // switch which side keeps its last hero.
    const bool winnersSide = EvilVictory() == evil;
    if (!(winnersSide && standing.size() == 1)) {
      const auto i = static_cast<size_t>(random().Range(0, static_cast<int32_t>(standing.size())));
      PlayerEntity* falling = standing[i];
      // Leaves only the standing list, so the same hero cannot be picked twice; the persistent
      // list still holds the copy for DestroyBattleLists.
      standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(i));
      falling->BattleDie();
    }
  }
  return standing.empty();
}

void EntityManager::DestroyBattleLists() {
  // The persistent lists are used because the fallen are no longer in the standing ones.
  for (const auto* side : {&battleGoodPlayersPersistant, &battleEvilPlayersPersistant})
    for (PlayerEntity* p : *side) scene().Destroy(&p->gameObject());
  battleGoodPlayers.clear();
  battleEvilPlayers.clear();
  battleGoodPlayersPersistant.clear();
  battleEvilPlayersPersistant.clear();
}

int32_t EntityManager::GetNextBossDistance() const {
  const int64_t last = GetSaveManager()->GetSaveData(InVillainMode() ? "EvilLastBoss" : "GoodLastBoss");
  // Added in 64 bits and then capped, so a last boss near the int32_t limit does not wrap to a
  // negative distance.
  return static_cast<int32_t>(std::min<int64_t>(last + 100, std::numeric_limits<int32_t>::max()));
}

}  // namespace hs
