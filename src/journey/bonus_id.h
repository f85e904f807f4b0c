// The numbered bonuses that upgrades raise, and which army a research line's bonus feeds.
// A bonus value is a plain number whose meaning is fixed by the rule that reads it: most
// are percentages applied as 1 + value / 100, some are seconds added to a duration, some
// are switches that act when the value is above 0.
#pragma once
#include <cstdint>
#include <span>

#include "data/enum_names.h"

namespace hs {

enum class BonusID : int32_t {
  None = 0,
  BonusGold = 1,
  BonusBossGold = 2,
  BonusArmyDamage = 3,
  BonusBossPointsForWin = 4,
  BonusResearchHalve = 5,
  BonusDPS = 6,
  BonusStartFurther = 7,
  BonusSpeed = 8,
  BonusSpellCooldown = 9,
  BonusBossFightLength = 10,
  BonusCriticalDamage = 11,
  BonusChanceOfCurses = 12,
  BonusTapDamage = 13,
  BonusHeroLevels = 14,
  BonusGoldMine = 15,
  BonusCriticalChance = 16,
  BonusMineLength = 17,
  BonusOfflineGold = 18,
  BonusGoblinDamage = 19,
  BonusStaticBossPoints = 20,
  BonusBossDamage = 21,
  BonusPoisonDamage = 22,
  BonusArcherDamage = 23,
  BonusGirlPower = 24,
  BonusFreeMidasTouch = 25,
  BonusDamageToOrcs = 26,
  BonusDamageToFarmers = 27,
  BonusSoulSplit = 28,
  BonusFireball = 29,
  BonusDoomLength = 30,
  BonusDashLength = 31,
  BonusCannonball = 32,
  BonusFrenzyLength = 33,
  BonusOrcDamage = 34,
  BonusUndeadDamage = 35,
  BonusMascot = 36,
  BonusMelee = 37,
  BonusRanger = 38,
  BonusMagic = 39,
  BonusFireArrows = 40,
  BonusFlyingCoins = 41,
  BonusFlyingBomb = 42,
  BonusTripleDamage = 43,
  BonusFreezePower = 44,
  BossTapDamage = 45,
  BonusBoyPower = 46,
  BonusPotioneerDamage = 47,
  BonusCatapulteerDamage = 48,
  BonusThunderbolt = 49,
  BonusChanceOfSheep = 50,
  WinnerBattlePoints = 51,
  SeasonalDoubler = 52,
  SnowZoneBoost = 53,
};

// Which army's table a research line's bonus feeds.
enum class BonusType : int32_t { None = 0, BothArmies = 1, GoodArmy = 2, EvilArmy = 3, SpecificPlayer = 4 };

// Entries of each army's table; only 0 to 53 are used.
inline constexpr int kBonusTableSize = 100;
inline constexpr int kBonusCount = 54;

std::span<const EnumName<BonusID>> BonusIDNames();
std::span<const EnumName<BonusType>> BonusTypeNames();

}  // namespace hs
