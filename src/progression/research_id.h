// The research lines of both castles and the six spells. The member name is also the
// prefix of every saved value of the line ("GoodHomeTreasury" + "Level"). The cannon (37), the
// soldiers' drills (44 to 46), the soul split (54) and the lab's two spell lines (74, 75) feed the
// bonus kinds that the cannon, the soldiers' shots and the spells read.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "data/enum_names.h"

namespace hs {

enum class ResearchID : int32_t {
  None = 0,
  GoodSpellFireBall = 1,
  GoodSpellThunder = 2,
  GoodSpellFrost = 3,
  EvilSpellAutoTap = 11,
  EvilSpellSoulBlast = 12,
  EvilSpellGiant = 13,
  GoodHomeGreatHall = 21,
  GoodHomeKitchens = 22,
  GoodHomeTreasury = 23,
  GoodHomeThroneRoom = 24,
  GoodHomeCourtyard = 25,
  GoodHomePortal = 26,
  EvilHomeDungeons = 31,
  EvilHomeCrypts = 32,
  EvilHomeAltar = 33,
  EvilHomeSecretChamber = 34,
  EvilHomeSpikeTrap = 35,
  EvilHomeBattleArena = 36,
  EvilHomeCannon = 37,
  GoodArmyArchers = 41,
  GoodArmyPotioneers = 42,
  GoodArmyCatapulteers = 43,
  GoodArmyFireArrows = 44,
  GoodArmyStrongPotions = 45,
  GoodArmyHeavyRocks = 46,
  EvilCursesPoison = 51,
  EvilCursesSheep = 52,
  EvilCursesFreeze = 53,
  EvilCursesSoulSplit = 54,
  EvilPitsMineGold = 61,
  EvilPitsEnemyGold = 62,
  EvilPitsMineSpeed = 63,
  GoodLabSpellCooldown = 71,
  GoodLabBossTime = 72,
  GoodLabResearch = 73,
  GoodLabFireball = 74,
  GoodLabThunderbolt = 75,
};

std::span<const EnumName<ResearchID>> ResearchIDNames();
// "GoodHomeTreasury"; "None" for a value that is no member.
std::string_view ResearchName(ResearchID id);
bool IsSpell(ResearchID id);

}  // namespace hs
