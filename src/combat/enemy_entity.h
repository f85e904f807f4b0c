// Everything that walks towards the heroes: ordinary enemies, and the special walkers
// built on them (bosses, towers, quest givers). An enemy walks in from the edge of the
// screen, stops the world when the first of the group reaches the heroes, takes damage
// from taps, heroes, projectiles, bombs and poison, and on death pays its drops, counts
// the kill and leaves the group.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/game_entity.h"
#include "combat/held_subscription.h"
#include "combat/skeleton.h"
#include "platform/engine/math.h"

namespace hs {

class PlayerEntity;
class Location;
class Conversation;

class EnemyEntity : public Cloneable<EnemyEntity, GameEntity> {
 public:
  // --- Authored on the template. ---
  EnemyID enemyID = EnemyID::None;   // kind: from the look (ordinary) or the template (walkers)
  float deathTime = 5;               // seconds the body stays before fading
  float moveSpeed = 0;               // own walking speed; 0 = walks only with the world
  GameObject* ice = nullptr;         // ice block shown while frozen (a child; found on wake)
  std::vector<EnemySkin> goodSkins, evilSkins;  // the looks of each army's road

  // --- Run state (set by Initialize and the hits; cleared only by a new copy). ---
  bool indestructable = false;       // damage ignored while set
  int32_t entityNumber = 0;          // 1-based place in the group; x distance of its stop line
  double maxHealth = 0, tempHealth = 0;
  bool dead = false, fade = false;
  bool boss = false, gameEvent = false, tower = false;  // kind flags
  bool frozen = false, sheep = false, ghosted = false;
  double poisonDamage = 0, poisonCount = 0;
  int32_t bossConversation = 0;      // bosses: the authored conversation id (0 = none)
  Conversation* bossTalk = nullptr;  // bosses: the conversation before the fight, if any

  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Moving() override;

  // Set-up after cloning (all callers pass start = false).
  void Initialize(int32_t newEntityNumber, bool start, EnemyID newEnemyID);
  // The kind's flags, look and name (an ordinary enemy: a look for the distance).
  virtual void SetUpKind(EnemyID newEnemyID);
  virtual void SetMaxHealth();
  virtual void OnDamage() {}
  virtual void OnDead() {}
  virtual void InRange();

  void DamageEntity(double newDamage, bool critical);
  void Dead();
  // Leaves the group without rewards (also dismisses a tower or a quest giver).
  void SetDead();
  void BecomeSheep();
  void PoisonEnemy(double newPoisonCount, double newPoisonDamage);
  void SetFrozen(bool longFreeze);
  void SetNotFrozen();
  // A fixed word over the enemy (a literal: the screen keeps the view until it draws it).
  void ShowAboveHeadText(std::string_view textToShow, bool makeItLarge, Color newColor);
  EnemySkin GetEnemySkinBasedOnDistance(EnemyID newEnemyID);
  std::optional<EnemySkin> GetEnemySkinBasedOnID(EnemyID id) const;
  void Stopped();
  void CheckToProgressQuest();

  double GetTempHealth() const { return tempHealth; }
  double GetMaxHealth() const { return maxHealth; }
  float GetMoveSpeed() const { return moveSpeed; }
  bool IsDead() const { return dead; }
  bool IsBoss() const { return boss; }
  bool IsGameEvent() const { return gameEvent; }
  bool IsFrozen() const { return frozen; }
  bool IsGhosted() const { return ghosted; }
  bool IsTower() const { return tower; }

  // The coins an ordinary enemy drops for base gold g: how many, each worth g / count.
  static int32_t CoinCountForGold(double g);
  // Boss points of a boss whose next-boss distance (already past it) is `nextBossDistance`.
  static int32_t BossPointsFor(int32_t nextBossDistance, double staticBonus);

 protected:
  // Whether x has reached this enemy's stop line.
  bool AtStopLine() const;
  void Step(float speed);  // moves along its own right (towards the heroes)
  void ApplyLook(const Skeleton* look);

 private:
  Routine InvunerabilityCooldown();
  Routine PoisonRoutine();
  Routine UnFreezeRoutine();
  Routine DeadRoutine();
  Routine StartAttackRoutine();
  HeldSubscription refreshSubscription_, movingSubscription_;
};

class BossEntity : public Cloneable<BossEntity, EnemyEntity> {
 public:
  Location* linkedLocation = nullptr;   // unlocked by beating this boss
  Location* linkedLocation2 = nullptr;

  void SetUpKind(EnemyID newEnemyID) override;
  void SetMaxHealth() override;
  void InRange() override;
  void OnDead() override;
  void BossStart();
  // m x (h x (N / 100) + 5), m = 1.5 from 500 m on.
  static double BossHealth(double enemyHealth, int32_t nextBossDistance);

 private:
  Routine BossStartRoutine();
  bool ordered_ = false;  // one of the army's authored bosses (not a random repeat)
  bool arrived_ = false;  // InRange has begun the fight (or its conversation)
};

class TowerEntity : public Cloneable<TowerEntity, EnemyEntity> {
 public:
  void SetUpKind(EnemyID newEnemyID) override;
  void InRange() override;
};

class GameEvent : public Cloneable<GameEvent, EnemyEntity> {
 public:
  void SetUpKind(EnemyID newEnemyID) override;
};

class QuestGiver : public Cloneable<QuestGiver, GameEvent> {
 public:
  void InRange() override;
};

}  // namespace hs
