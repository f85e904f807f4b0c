// Identities and creature attributes of the characters. Good and Evil members sit in
// separate numeric ranges; a hero's member name is the prefix of its saved keys.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/enum_names.h"

namespace hs {

// One member per hero; the first member of each army is its main hero (the tapper).
enum class EntityID : int32_t {
  None = 0,
  GoodMain = 1, GoodAdventurer = 2, GoodKnight = 3, GoodRanger = 4, GoodWitch = 5, GoodCrossbow = 6,
  GoodAmazon = 7, GoodCleric = 8, GoodAssassin = 9, GoodWizard = 10, GoodSummoner = 11, GoodNinja = 12,
  GoodMerchant = 13, GoodDruid = 14, GoodJester = 15, GoodSorceress = 16, GoodBard = 17,
  EvilMain = 50, EvilCyclops = 51, EvilSkeletonArcher = 52, EvilZombie = 53, EvilGoblinMage = 54,
  EvilHeadlessHorseman = 55, EvilGoblinAssassin = 56, EvilCaveTroll = 57, EvilMummy = 58, EvilOrcWizard = 59,
  EvilDarkKnight = 60, EvilMinotaur = 61, EvilBanshee = 62, EvilOgre = 63, EvilReaper = 64, EvilImp = 65,
  EvilDemon = 66,
};

// An enemy kind: GoodBasic n = n, EvilBasic n = 50 + n (n = 1 to 15), then the walkers.
enum class EnemyID : int32_t { None = 0, QuestGiver = 101, Tower = 102 };
constexpr EnemyID GoodBasic(int n) { return static_cast<EnemyID>(n); }
constexpr EnemyID EvilBasic(int n) { return static_cast<EnemyID>(50 + n); }

enum class CreatureRace : int32_t { None = 0, Human = 1, Orc = 2, Goblin = 3, Undead = 4, Brute = 5 };
enum class CreatureClass : int32_t { None = 0, Melee = 1, Magic = 2, Ranged = 3 };
enum class CreatureGender : int32_t { None = 0, Male = 1, Female = 2 };
enum class CreatureRole : int32_t { None = 0, Peasant = 1, Farmer = 2, Soldier = 3 };
enum class WeaponType : int32_t { None = 0, Staff = 1, Sword = 2, Bow = 3 };

std::span<const EnumName<EntityID>> EntityIDNames();
std::span<const EnumName<CreatureRace>> CreatureRaceNames();
std::span<const EnumName<CreatureClass>> CreatureClassNames();
std::span<const EnumName<CreatureGender>> CreatureGenderNames();
std::span<const EnumName<CreatureRole>> CreatureRoleNames();
std::span<const EnumName<WeaponType>> WeaponTypeNames();

// "GoodKnight" for EntityID::GoodKnight; "None" for values without a member.
inline std::string_view EntityName(EntityID id) { return NameIn(EntityIDNames(), id); }
// "GoodBasic3", "EvilBasic12", "QuestGiver", "Tower", or "None".
std::string EnemyName(EnemyID id);
// Good members are 1 to 49; Evil members 50 and above.
constexpr bool IsEvilEntity(EntityID id) { return static_cast<int32_t>(id) >= 50; }

}  // namespace hs
