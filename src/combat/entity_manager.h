// The heroes of both armies: the template list of each army, the hero objects standing on
// screen for the army in play, the copies that fight in an army battle, hiring the next
// hero with gems, the premium hero, the look cheats that change the heroes' size, and the
// army totals that the damage rules and the battle read. On the road it also keeps the
// group of enemies coming towards the heroes, places bosses, quest givers and towers when
// they are due, saves the group's slots and turns the player's taps into attacks.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "combat/entity_types.h"
#include "combat/skeleton.h"
#include "core/game_class.h"
#include "journey/bonus_id.h"
#include "platform/engine/event.h"
#include "platform/store/preference_store.h"

namespace hs {

class PlayerEntity;
class EnemyEntity;
class BossEntity;
class TowerEntity;
class GameEvent;
class FlyingCoin;
class FlyingBomb;
class Mascot;

class EntityManager : public Cloneable<EntityManager, GameClass> {
 public:
  EntityManager() = default;
  // A copy keeps the authored templates and starts with nothing on screen.
  EntityManager(const EntityManager& o);

  // --- Authored when the scene is built. ---
  std::vector<GameObject*> skeletons;        // the rig objects of all hero templates
  std::vector<PlayerEntity*> goodPlayers;    // hero templates in line-up order; 0 = main
  std::vector<PlayerEntity*> evilPlayers;
  Skeleton* sheepSkeleton = nullptr;         // look of a sheep (none until the enemies bring it)
  CheatLooks cheatLooks;                     // crown, animal and light-saber pictures

  // --- Enemy side, authored when the scene is built. ---
  EnemyEntity* enemyBase = nullptr;          // ordinary enemy template (carries both roads' looks)
  BossEntity* bossBase = nullptr;            // boss template
  GameEvent* questGiverBase = nullptr;       // quest-giver template
  TowerEntity* goodTower = nullptr;          // tower of each army
  TowerEntity* evilTower = nullptr;
  std::vector<PlayerEntity*> goodBosses, evilBosses;  // boss n stands at 100 n metres
  Skeleton* goodQuestGiverLook = nullptr;    // the quest giver's rig per army
  Skeleton* evilQuestGiverLook = nullptr;
  Skeleton* genieSkeleton = nullptr;         // the dialog's adviser while the Good army plays
  Skeleton* devilSkeleton = nullptr;         // ... and while the Evil army plays
  FlyingCoin* flyingCoin = nullptr;          // the gold bag template
  FlyingBomb* flyingBomb = nullptr;          // the bomb template
  Mascot* goodMascot = nullptr;              // the pet of each army
  Mascot* evilMascot = nullptr;
  Mascot* activeMascot = nullptr;            // the pet on screen, if any

  // --- Run state. ---
  std::vector<PlayerEntity*> allPlayers;     // both armies' templates, Good first
  std::vector<PlayerEntity*> activePlayers;  // hero objects on screen, in line-up order
  std::vector<PlayerEntity*> battleGoodPlayers, battleEvilPlayers;  // battle copies standing
  std::vector<PlayerEntity*> battleGoodPlayersPersistant, battleEvilPlayersPersistant;  // all made
  bool frozen = false;                       // the frost spell runs
  std::vector<EnemyEntity*> activeEnemies;   // live enemies in walking order (number i + 1)
  // Journey statistics of this run (not saved): the gold the dead enemies dropped in coins
  // and the gold coins paid out, the kills, the bosses placed and the bosses beaten.
  double goldDropped = 0, goldCollected = 0, goldFromBags = 0;
  int32_t killsThisRun = 0, bossesMet = 0, bossesBeaten = 0;

  // Every hero template gets its rig (see BuildHeroTemplates).
  void Awake() override;
  void OnDestroy() override;

  // Start-up of the roster (the game manager's first frame).
  void Initialize();
  // Rebuilds the scene for the army and the location in play (the refreshGame event).
  void RefreshGame();

  void CreatePlayerEntities();
  void DestroyPlayers();
  void ResetPlayers();
  void UpdatePlayers();
  void PlayersUpdated();
  // Prestige: every hero of both armies reset, then both main heroes hired again.
  void Reset();

  PlayerEntity* GetPrimaryPlayer() const { return activePlayers.empty() ? nullptr : activePlayers.front(); }
  PlayerEntity* GetPlayerEntityByOrder(int32_t number) const;
  int32_t GetAcitveHeroNumber() const;
  PlayerEntity* FindPlayerByEntity(EntityID id) const;
  PlayerEntity* FindActivePlayerEntityByID(EntityID entityIDToCheck) const;
  // True when `hero` is one of the heroes this manager holds now (templates, the line-up on
  // screen, battle copies); the pointer is compared, never followed.
  bool IsLivePlayer(const PlayerEntity* hero) const;
  bool IsPlayerPurchasedByEntityID(EntityID id) const;
  Skeleton* GetFirstPlayerSkeleton(bool evil) const;
  std::vector<PlayerEntity*> GetListOfUnlockedHeroes(bool evil) const;
  PlayerEntity* GetNextPlayerCharacter() const;
  void UnlockNextPlayerCharacter();
  PlayerEntity* GetPurchasableCharacter() const;
  void PurchaseEntity();
  void UnlockPrimaryCharacter();
  void ApplyCheats();

  // Sum of GetDPS over the army's hired, bought members (the main hero left out).
  // Both sums are kept until something they are computed from changes: a purchase, a
  // level, a rank or any other integer in the store, the army's bonus table, its snow
  // zone, or the army's list. A hero's own content (base damage, attack speed, kind,
  // looks) is fixed once it is made.
  double GetTotalDPS(bool evil) const;
  // The same over the members that need no buying (premium heroes left out too).
  double GetTotalDPSWithoutPurchase(bool evil) const;
  // The rank bonuses of that army's hired heroes into its bonus table.
  void CalculateBonuses(bool evil);
  void CheckAllPlayersForAchievements();
  // The battle's predetermined winner: Evil when its damage per second is at least the
  // Good army's (a tie goes to Evil).
  bool EvilVictory() const { return GetTotalDPS(true) >= GetTotalDPS(false); }

  // --- Army battle line-ups. ---
  void CreateBattleEntities();
  void CreateSide(std::vector<PlayerEntity*>& list, bool evil);
  void StopBattleMovement();
  // Lets one copy of that side fall (never the winner's last); true when none stands.
  bool BattleDie(bool evil);
  void DestroyBattleLists();

  // The next boss stands 100 metres after the army's last one; likewise the next
  // quest-giver and tower slots.
  int32_t GetNextBossDistance() const;
  int32_t GetNextQuestGiverDistance() const;
  int32_t GetNextTowerDistance() const;
  void SaveLastBoss(int32_t amount);
  void SaveLastQuestGiver(int32_t amount);
  void SaveLastTower(int32_t amount);
  bool CheckBossKill(int32_t n) const { return GetNextBossDistance() / 100 == n + 1; }
  bool CheckGreaterBossKill(int32_t n) const { return n < GetNextBossDistance() / 100; }

  // --- The road's enemies. ---
  // Places a due boss, quest giver or tower; true when one was placed.
  bool CheckForEvent();
  void CreateRandomGroup();
  EnemyEntity* AddEnemy(float x, float y, float z, bool start, EnemyID newEnemyID);
  BossEntity* AddBoss(float x, float y, float z, int32_t nextEventDistance);
  GameEvent* AddQuestGiver(float x, float y, float z);
  TowerEntity* AddTower(float x, float y, float z);
  void RemoveEnemyEntity(int32_t number);
  void RefreshEntityNumbers();
  EnemyEntity* GetFirstActiveEnemy() const { return activeEnemies.empty() ? nullptr : activeEnemies.front(); }
  void EnemyStopped(int32_t newEnemyNumber);
  void SaveEnemyType(int32_t enemyNo, EnemyID enemyType);
  EnemyID GetEnemyType(int32_t enemyNo) const;
  void SaveEnemyPosition(int32_t enemyNo, float xPosition);
  float GetEnemyPosition(int32_t enemyNo) const;
  void RestoreEnemies();
  void RestoreEnemy(int32_t number);
  void DestroyEnemies();
  void FreezeEnemies();
  void UnFreezeEnemies();
  // A tower whose perk was chosen, or a quest giver whose quest was confirmed, walks off.
  void DismissEventWalker();
  // The pet behind the last hired hero, when the army owns the mascot bonus.
  void PositionMascot(bool evil);
  // Where the gold bag and the bomb start: (-6, 1.5) turned round for the Villain side,
  // else (4, 1.5); null when not on a main location or without a template.
  FlyingCoin* SpawnFlyingCoin();
  FlyingBomb* SpawnFlyingBomb();
  // The seconds before the next bag: 23 + [0, 15) with the bag bonus, else 45 + [0, 30).
  double NextFlyingCoinWait();
  // The boss templates of the army in play.
  const std::vector<PlayerEntity*>& Bosses(bool evil) const { return evil ? evilBosses : goodBosses; }

  // --- Attacks. ---
  // The player's tap: the primary hero attacks the first live enemy.
  void MainPlayerTap();
  // Slot positions once per frame after all other per-frame work.
  void LateUpdate() override;
  // A press on the road that the interface did not take is a tap.
  void Update() override;

  const std::vector<PlayerEntity*>& Players(bool evil) const { return evil ? evilPlayers : goodPlayers; }

  // The price of the premium hero, in gems.
  static constexpr int32_t kPremiumGemPrice = 500;

 private:
  // The saved positions of the three enemy slots, per army (Good, Evil): written every frame.
  std::array<std::array<PrefKey, 3>, 2> enemySlotKeys_;
  // One kept sum, with everything it was computed from.
  struct DpsMemo {
    bool valid = false;
    const void* game = nullptr;
    const void* bonuses = nullptr;
    const void* store = nullptr;
    uint64_t ints = 0;
    bool snow = false;
    std::vector<PlayerEntity*> players;
    std::array<double, kBonusTableSize> table{};
    double total = 0;
  };
  mutable DpsMemo dpsMemo_[2][2];  // [evil][needs no buying]
  double KeptDPS(bool evil, bool withoutPurchase) const;
  Routine FlyingCoinRoutine();
  Routine FlyingBombsRoutine();
  Subscription refreshSubscription_;
};

}  // namespace hs
