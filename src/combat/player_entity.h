// A hero: one member of an army. It is hired once (with gold or gems), then levelled up
// one level at a time with gold and ranked up with gold at level thresholds; every rank
// adds a permanent army bonus. Its level, rank, hired, bought and look states live in
// the store under keys that begin with the member name of its EntityID; nothing is
// cached on the object, so a template and its copy on screen read the same state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/game_entity.h"
#include "combat/held_subscription.h"
#include "combat/skeleton.h"
#include "journey/bonus_id.h"
#include "platform/engine/math.h"
#include "platform/store/preference_store.h"
#include "progression/achievement_id.h"

namespace hs {

class ParticleSystem;

class PlayerEntity : public Cloneable<PlayerEntity, GameEntity> {
 public:
  // --- Authored on the hero's template. ---
  EntityID entityID = EntityID::None;   // identity; prefix of the saved keys
  bool main = false;                    // the army's main hero (the tapper)
  int32_t entityNumber = 0;             // 1-based place in the line-up (set on screen)
  double baseDamage = 0;                // damage per hit at level 0
  float attackSpeed = 1;                // seconds between two attacks
  double baseUnlockCost = 0;            // gold price of hiring; base of the level price
  bool purchased = true;                // false: a premium hero, only there once bought
  std::string playerClass;              // class label of the panels
  std::string desc;                     // description of the panels
  std::string unlockMessage1, unlockMessage2;  // queued when the hero is hired
  int32_t gemCost = 0;                  // gem price of hiring with gems
  ParticleSystem* weaponEmitter = nullptr;     // on while the auto-tap spell runs
  int32_t unlockConversation = 0;       // conversation started when hired (0 = none)
  int32_t bossConversation = 0;         // used when the record serves as a boss template
  bool battler = false;                 // this copy fights in an army battle
  // The five parallel rank arrays; index 0 is the unranked state.
  std::vector<BonusID> ranks;
  std::vector<double> ranksBonusAmount;
  std::vector<double> ranksGoldCost;
  std::vector<int32_t> ranksLevel;
  std::vector<std::string> ranksDescription;
  std::vector<AltSkin> altSkins;        // entry 0 is the default look
  float growTime = 0;                   // growth animation step
  Vec3 growSize{1, 1, 1};               // target scale of the growth
  Vec3 battlePosition{0, 0, 0};         // charge target in a battle
  bool battleDie = false;               // fell in a battle (set by BattleDie)
  bool battleFade = false;              // fading out after the fall
  bool tiny = false;                    // the tiny look is on
  AchievementID levelAchievement = AchievementID::None;  // fed with the shown level

  void Update() override;
  // The attack loop lives while the hero is enabled, from scratch on every enable.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- Attacks. ---
  // One attack on the first live enemy (the main hero: one per tap).
  void AttackEnemy();
  // r in [0, 100) below 1 + the critical-chance bonus / 100.
  bool IsCriticalHit();
  // An attack in an army battle: the animation only (the battle decides who falls).
  void BattleAttack();
  // The walk animation follows the world.
  void Moving() override;
  // Growth targets of the giant spell and the tiny look; the scale follows once a frame.
  void SetToGrow();
  void SetToShrink();
  void SetTiny(bool state) { tiny = state; }
  void TurnOnWeaponEmitters();
  void TurnOffWeaponEmitters();

  // --- Level and rank (stored level L starts at 0; the player sees L + 1). ---
  int32_t GetLevel() const;
  void SetLevel(int32_t amount);   // then feeds the level achievement
  int32_t GetRankNumber() const;
  void SetRankNumber(int32_t amount);  // then recalculates every bonus
  int32_t GetRankLevelRequirement(int32_t i) const;
  double GetRankGoldCost(int32_t i) const;
  double GetRankBonusAmount(int32_t i) const;
  // Not at the last rank, the level shown reaches the next rank's level, and the army
  // in play has the next rank's gold.
  bool CanRankUp() const;
  // The rank button: takes the next rank for its gold, or explains why not.
  void RankUp();
  std::string GetRankDescription(int32_t offset) const;
  // Lines 1 ... n-1 joined by "\n"; the ranks taken are coloured green.
  std::string GetAllRankDescription() const;
  // Adds this hero's rank bonuses to its army's table (only when hired).
  void CalculateBonus() const;

  // --- Hired and bought states. ---
  bool IsUnlocked() const;
  bool IsPlayerPurchased() const;
  void PurchasePlayer();

  // --- Damage. ---
  double GetDamage() const;
  double GetDPS() const { return GetDamage() / static_cast<double>(attackSpeed); }
  double GetDPSModifierForPremium() const;

  // --- Prices and purchases. ---
  double GetUpgradeCost() const;
  double GetUnlockCost() const { return baseUnlockCost; }
  double GetCost() const { return IsUnlocked() ? GetUpgradeCost() : baseUnlockCost; }
  // Buys one level with the army's gold; nothing when the gold is short.
  void Upgrade();
  // Hires with gems (too few: NotEnoughCurrency) or gold (too little: nothing).
  void Unlock(bool withGems);
  void UnlockPostChecks();
  // Prestige: level 0, and locked again unless premium; ranks, looks and bought stay.
  void Reset();
  void CheckLevelAchievement() const;

  bool IsMain() const { return main; }
  int32_t GetEntityNumber() const { return entityNumber; }
  const std::string& GetPlayerCLass() const { return playerClass; }
  std::string GetPlayerDesc() const;
  std::string GetEntityName() const override;

  // --- Looks (look 0 is the default and always owned). ---
  int32_t GetCurrentSkinNumber() const;
  void SetCurrentSkinNumber(int32_t number);
  void SwapSkin(int32_t number);           // wears look `number` if it is owned
  bool IsAltSkinUnlocked(int32_t number) const;
  void UnlockAltSkin(int32_t number);      // owns and wears it
  const AltSkin* GetActiveAltSkin() const;
  const AltSkin* GetAltSkinByNumber(int32_t number) const;
  bool DoesHeroHaveAlternativeSkin() const { return !altSkins.empty(); }

  // --- On screen. ---
  // Place `newEntityNumber` of the line-up: weapon, facing, tiny look, level report.
  void Initialize(int32_t newEntityNumber);
  // Shown exactly when hired (away from the main location only the main hero walks).
  void UpdatePlayer();

  // --- Army battle copies. ---
  void InitializeForBattle(int32_t newEntityNumber);
  // One frame of the charge while the battle is ordered and the fight has not begun.
  void BattleCharge(bool charging, bool fightBegun);
  void StopCharge();
  // Falls: death animation, then the fade after 3 to 5 seconds.
  void BattleDie();
  void Fade();

  // "GoodKnight" + suffix.
  std::string Key(std::string_view suffix) const;

 private:
  Routine DeathRoutine();
  Routine StartAttackRoutine();
  HeldSubscription movingSubscription_;
  int32_t RankCount() const { return static_cast<int32_t>(ranks.size()); }
  // The stored rank kept within the rank arrays (a damaged value cannot index past them).
  int32_t CurrentRank() const;
  // The store keys read every frame, looked up once (see PrefKey); built for keysOf_ on
  // first use and again when the entity's id changes.
  struct StoreKeys {
    PrefKey level, rank, unlocked, purchased, altSkin;
  };
  const StoreKeys& Keys() const;
  mutable StoreKeys keys_;
  mutable EntityID keysOf_ = EntityID::None;
};

}  // namespace hs
