// The heroes of both armies: the template list of each army, the hero objects standing on
// screen for the army in play, the copies that fight in an army battle, hiring the next
// hero with gems, the premium hero, the look cheats that change the heroes' size, and the
// army totals that the damage rules and the battle read.
#pragma once
#include <cstdint>
#include <vector>

#include "combat/entity_types.h"
#include "combat/skeleton.h"
#include "core/game_class.h"
#include "platform/engine/event.h"

namespace hs {

class PlayerEntity;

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

  // --- Run state. ---
  std::vector<PlayerEntity*> allPlayers;     // both armies' templates, Good first
  std::vector<PlayerEntity*> activePlayers;  // hero objects on screen, in line-up order
  std::vector<PlayerEntity*> battleGoodPlayers, battleEvilPlayers;  // battle copies standing
  std::vector<PlayerEntity*> battleGoodPlayersPersistant, battleEvilPlayersPersistant;  // all made
  bool frozen = false;                       // the frost spell runs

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

  // The next boss stands 100 metres after the army's last one.
  int32_t GetNextBossDistance() const;

  const std::vector<PlayerEntity*>& Players(bool evil) const { return evil ? evilPlayers : goodPlayers; }

  // The price of the premium hero, in gems.
  static constexpr int32_t kPremiumGemPrice = 500;

 private:
  Subscription refreshSubscription_;
};

}  // namespace hs
