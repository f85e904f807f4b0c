/*
 * Holds the spelling of each BonusID and BonusType value and hands both tables out as read-only
 * spans, so code that needs to go between numbers and names can share one list. The tables are
 * constants built at compile time, so there is nothing to initialise and no order of calls to
 * respect.
 */
#include "journey/bonus_id.h"

#include <array>

namespace hs {

namespace {
// Entries follow the numeric order of the enum without gaps, so the index equals the value: entry
// 13 is BonusTapDamage. A new bonus needs its enumerator, its row here, the size 54 and
// kBonusCount changed together. Too many rows for the size do not compile, but too few can leave
// blank entries at the end.
constexpr std::array<EnumName<BonusID>, 54> kBonusIDs{{
    {BonusID::None, "None"},
    {BonusID::BonusGold, "BonusGold"},
    {BonusID::BonusBossGold, "BonusBossGold"},
    {BonusID::BonusArmyDamage, "BonusArmyDamage"},
    {BonusID::BonusBossPointsForWin, "BonusBossPointsForWin"},
    {BonusID::BonusResearchHalve, "BonusResearchHalve"},
    {BonusID::BonusDPS, "BonusDPS"},
    {BonusID::BonusStartFurther, "BonusStartFurther"},
    {BonusID::BonusSpeed, "BonusSpeed"},
    {BonusID::BonusSpellCooldown, "BonusSpellCooldown"},
    {BonusID::BonusBossFightLength, "BonusBossFightLength"},
    {BonusID::BonusCriticalDamage, "BonusCriticalDamage"},
    {BonusID::BonusChanceOfCurses, "BonusChanceOfCurses"},
    {BonusID::BonusTapDamage, "BonusTapDamage"},
    {BonusID::BonusHeroLevels, "BonusHeroLevels"},
    {BonusID::BonusGoldMine, "BonusGoldMine"},
    {BonusID::BonusCriticalChance, "BonusCriticalChance"},
    {BonusID::BonusMineLength, "BonusMineLength"},
    {BonusID::BonusOfflineGold, "BonusOfflineGold"},
    {BonusID::BonusGoblinDamage, "BonusGoblinDamage"},
    {BonusID::BonusStaticBossPoints, "BonusStaticBossPoints"},
    {BonusID::BonusBossDamage, "BonusBossDamage"},
    {BonusID::BonusPoisonDamage, "BonusPoisonDamage"},
    {BonusID::BonusArcherDamage, "BonusArcherDamage"},
    {BonusID::BonusGirlPower, "BonusGirlPower"},
    {BonusID::BonusFreeMidasTouch, "BonusFreeMidasTouch"},
    {BonusID::BonusDamageToOrcs, "BonusDamageToOrcs"},
    {BonusID::BonusDamageToFarmers, "BonusDamageToFarmers"},
    {BonusID::BonusSoulSplit, "BonusSoulSplit"},
    {BonusID::BonusFireball, "BonusFireball"},
    {BonusID::BonusDoomLength, "BonusDoomLength"},
    {BonusID::BonusDashLength, "BonusDashLength"},
    {BonusID::BonusCannonball, "BonusCannonball"},
    {BonusID::BonusFrenzyLength, "BonusFrenzyLength"},
    {BonusID::BonusOrcDamage, "BonusOrcDamage"},
    {BonusID::BonusUndeadDamage, "BonusUndeadDamage"},
    {BonusID::BonusMascot, "BonusMascot"},
    {BonusID::BonusMelee, "BonusMelee"},
    {BonusID::BonusRanger, "BonusRanger"},
    {BonusID::BonusMagic, "BonusMagic"},
    {BonusID::BonusFireArrows, "BonusFireArrows"},
    {BonusID::BonusFlyingCoins, "BonusFlyingCoins"},
    {BonusID::BonusFlyingBomb, "BonusFlyingBomb"},
    {BonusID::BonusTripleDamage, "BonusTripleDamage"},
    {BonusID::BonusFreezePower, "BonusFreezePower"},
    {BonusID::BossTapDamage, "BossTapDamage"},
    {BonusID::BonusBoyPower, "BonusBoyPower"},
    {BonusID::BonusPotioneerDamage, "BonusPotioneerDamage"},
    {BonusID::BonusCatapulteerDamage, "BonusCatapulteerDamage"},
    {BonusID::BonusThunderbolt, "BonusThunderbolt"},
    {BonusID::BonusChanceOfSheep, "BonusChanceOfSheep"},
    {BonusID::WinnerBattlePoints, "WinnerBattlePoints"},
    {BonusID::SeasonalDoubler, "SeasonalDoubler"},
    {BonusID::SnowZoneBoost, "SnowZoneBoost"},
}};
// Also in numeric order, 0 to 4, with each string spelled exactly like its enumerator.
constexpr std::array<EnumName<BonusType>, 5> kBonusTypes{{{BonusType::None, "None"},
                                                          {BonusType::BothArmies, "BothArmies"},
                                                          {BonusType::GoodArmy, "GoodArmy"},
                                                          {BonusType::EvilArmy, "EvilArmy"},
                                                          {BonusType::SpecificPlayer, "SpecificPlayer"}}};
}  // namespace

// The span points at an array that lives as long as the program, so callers may keep it, and
// nothing is copied. It includes the None entry, which callers that list real bonuses have to
// skip.
std::span<const EnumName<BonusID>> BonusIDNames() { return kBonusIDs; }
// The same lifetime holds here, and None is again the first entry.
std::span<const EnumName<BonusType>> BonusTypeNames() { return kBonusTypes; }

}  // namespace hs
