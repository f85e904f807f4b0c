/*
 * Supplies the text names of heroes, creature attributes and enemy kinds. Heroes and attributes
 * use constant tables handed out as read-only spans, which EntityName in the header searches
 * through NameIn. Enemy kinds have no table: EnemyName works their text out from the number,
 * following the ranges that GoodBasic and EvilBasic build.
 */
#include "combat/entity_types.h"

#include <array>
#include <string>

namespace hs {

namespace {
// The 35 rows are None, 17 Good heroes and 17 Evil ones. A new hero needs an enum member, a row
// here and a larger count: too many rows fail to compile, but too few leave blank entries at the
// end. As the names prefix saved keys, respelling one cuts that hero off from existing saves.
constexpr std::array<EnumName<EntityID>, 35> kEntityIDs{{
    {EntityID::None, "None"},
    {EntityID::GoodMain, "GoodMain"},
    {EntityID::GoodAdventurer, "GoodAdventurer"},
    {EntityID::GoodKnight, "GoodKnight"},
    {EntityID::GoodRanger, "GoodRanger"},
    {EntityID::GoodWitch, "GoodWitch"},
    {EntityID::GoodCrossbow, "GoodCrossbow"},
    {EntityID::GoodAmazon, "GoodAmazon"},
    {EntityID::GoodCleric, "GoodCleric"},
    {EntityID::GoodAssassin, "GoodAssassin"},
    {EntityID::GoodWizard, "GoodWizard"},
    {EntityID::GoodSummoner, "GoodSummoner"},
    {EntityID::GoodNinja, "GoodNinja"},
    {EntityID::GoodMerchant, "GoodMerchant"},
    {EntityID::GoodDruid, "GoodDruid"},
    {EntityID::GoodJester, "GoodJester"},
    {EntityID::GoodSorceress, "GoodSorceress"},
    {EntityID::GoodBard, "GoodBard"},
    {EntityID::EvilMain, "EvilMain"},
    {EntityID::EvilCyclops, "EvilCyclops"},
    {EntityID::EvilSkeletonArcher, "EvilSkeletonArcher"},
    {EntityID::EvilZombie, "EvilZombie"},
    {EntityID::EvilGoblinMage, "EvilGoblinMage"},
    {EntityID::EvilHeadlessHorseman, "EvilHeadlessHorseman"},
    {EntityID::EvilGoblinAssassin, "EvilGoblinAssassin"},
    {EntityID::EvilCaveTroll, "EvilCaveTroll"},
    {EntityID::EvilMummy, "EvilMummy"},
    {EntityID::EvilOrcWizard, "EvilOrcWizard"},
    {EntityID::EvilDarkKnight, "EvilDarkKnight"},
    {EntityID::EvilMinotaur, "EvilMinotaur"},
    {EntityID::EvilBanshee, "EvilBanshee"},
    {EntityID::EvilOgre, "EvilOgre"},
    {EntityID::EvilReaper, "EvilReaper"},
    {EntityID::EvilImp, "EvilImp"},
    {EntityID::EvilDemon, "EvilDemon"},
}};
// The doubled braces are needed: the outer pair opens the std::array, the inner one the plain
// array inside it.
constexpr std::array<EnumName<CreatureRace>, 6> kRaces{{{CreatureRace::None, "None"},
                                                        {CreatureRace::Human, "Human"},
                                                        {CreatureRace::Orc, "Orc"},
                                                        {CreatureRace::Goblin, "Goblin"},
                                                        {CreatureRace::Undead, "Undead"},
                                                        {CreatureRace::Brute, "Brute"}}};
constexpr std::array<EnumName<CreatureClass>, 4> kClasses{{{CreatureClass::None, "None"},
                                                           {CreatureClass::Melee, "Melee"},
                                                           {CreatureClass::Magic, "Magic"},
                                                           {CreatureClass::Ranged, "Ranged"}}};
constexpr std::array<EnumName<CreatureGender>, 3> kGenders{
    {{CreatureGender::None, "None"}, {CreatureGender::Male, "Male"}, {CreatureGender::Female, "Female"}}};
constexpr std::array<EnumName<CreatureRole>, 4> kRoles{{{CreatureRole::None, "None"},
                                                        {CreatureRole::Peasant, "Peasant"},
                                                        {CreatureRole::Farmer, "Farmer"},
                                                        {CreatureRole::Soldier, "Soldier"}}};
constexpr std::array<EnumName<WeaponType>, 4> kWeapons{{{WeaponType::None, "None"},
                                                        {WeaponType::Staff, "Staff"},
                                                        {WeaponType::Sword, "Sword"},
                                                        {WeaponType::Bow, "Bow"}}};
}  // namespace

// The spans view tables with static storage, so callers may keep them for the whole run without
// copying.
std::span<const EnumName<EntityID>> EntityIDNames() { return kEntityIDs; }
std::span<const EnumName<CreatureRace>> CreatureRaceNames() { return kRaces; }
std::span<const EnumName<CreatureClass>> CreatureClassNames() { return kClasses; }
std::span<const EnumName<CreatureGender>> CreatureGenderNames() { return kGenders; }
std::span<const EnumName<CreatureRole>> CreatureRoleNames() { return kRoles; }
std::span<const EnumName<WeaponType>> WeaponTypeNames() { return kWeapons; }

// Turns a kind into its name by range, since the basic kinds have no enum members of their own.
// Numbers between the ranges, such as 16 or 50, end as "None", just like 0.
std::string EnemyName(EnemyID id) {
  const int32_t v = static_cast<int32_t>(id);
  if (v >= 1 && v <= 15) return "GoodBasic" + std::to_string(v);
  // Evil kinds are stored 50 higher than they are named: 62 becomes "EvilBasic12". The offset must
  // match EvilBasic in the header.
  if (v >= 51 && v <= 65) return "EvilBasic" + std::to_string(v - 50);
  if (id == EnemyID::QuestGiver) return "QuestGiver";
  if (id == EnemyID::Tower) return "Tower";
  return "None";
}

}  // namespace hs
