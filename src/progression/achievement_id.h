// Achievement identities (the member name is the prefix of the saved tier values) and
// the kinds that decide an achievement's description.
#pragma once
#include <cstdint>
#include <span>

#include "data/enum_names.h"

namespace hs {

// Ties achievements to fixed numbers and, through name tables, to their member names. Ids come in
// blocks with gaps between them: Good heroes take 1 to 17 and Evil heroes 20 to 36, so an Evil
// hero's id is 19 plus the digits in its name (AchievementEvilCharacter5 is 24). Totals and
// counters start at 40, spells at 50, and locations at 61 and 71. AchievementName turns an id into
// text, so renaming a member also changes the saved keys built from it.
enum class AchievementID : int32_t {
  None = 0,
  AchievementGoodCharacter1 = 1,
  AchievementGoodCharacter2 = 2,
  AchievementGoodCharacter3 = 3,
  AchievementGoodCharacter4 = 4,
  AchievementGoodCharacter5 = 5,
  AchievementGoodCharacter6 = 6,
  AchievementGoodCharacter7 = 7,
  AchievementGoodCharacter8 = 8,
  AchievementGoodCharacter9 = 9,
  AchievementGoodCharacter10 = 10,
  AchievementGoodCharacter11 = 11,
  AchievementGoodCharacter12 = 12,
  AchievementGoodCharacter13 = 13,
  AchievementGoodCharacter14 = 14,
  AchievementGoodCharacter15 = 15,
  AchievementGoodCharacter16 = 16,
  AchievementGoodCharacter17 = 17,
  AchievementEvilCharacter1 = 20,
  AchievementEvilCharacter2 = 21,
  AchievementEvilCharacter3 = 22,
  AchievementEvilCharacter4 = 23,
  AchievementEvilCharacter5 = 24,
  AchievementEvilCharacter6 = 25,
  AchievementEvilCharacter7 = 26,
  AchievementEvilCharacter8 = 27,
  AchievementEvilCharacter9 = 28,
  AchievementEvilCharacter10 = 29,
  AchievementEvilCharacter11 = 30,
  AchievementEvilCharacter12 = 31,
  AchievementEvilCharacter13 = 32,
  AchievementEvilCharacter14 = 33,
  AchievementEvilCharacter15 = 34,
  AchievementEvilCharacter16 = 35,
  AchievementEvilCharacter17 = 36,
  AchievementEvilTotalLevels = 40,
  AchievementGoodTotalLevels = 41,
  AchievementBattles = 42,
  AchievementGold = 43,
  AchievementBossesKilled = 44,
  AchievementEnemiesKilled = 45,
  AchievementDistance = 46,
  AchievementEvilSpell1 = 50,
  AchievementEvilSpell2 = 51,
  AchievementEvilSpell3 = 52,
  AchievementGoodSpell1 = 53,
  AchievementGoodSpell2 = 54,
  AchievementGoodSpell3 = 55,
  AchievementEvilLocationCurses = 61,
  AchievementEvilLocationPrison = 62,
  AchievementEvilLocationPits = 63,
  AchievementEvilLocationBattlefield = 64,
  AchievementEvilLocationCastle = 65,
  AchievementGoodLocationArmy = 71,
  AchievementGoodLocationPrison = 72,
  AchievementGoodLocationLab = 73,
  AchievementGoodLocationBattlefield = 74,
  AchievementGoodLocationCastle = 75,
};

// Numbered independently of AchievementID, even where a member name appears in both:
// AchievementGold is 43 as an id but 4 as a type. Both are scoped enums, so the names don't clash
// and neither converts to the other without a cast.
enum class AchievementType : int32_t {
  None = 0,
  AchievementCharacterLevels = 1,
  AchievementEvilTotal = 2,
  AchievementGoodTotal = 3,
  AchievementGold = 4,
  AchievementBattles = 5,
  AchievementBossesKilled = 6,
  AchievementEnemiesKilled = 7,
  AchievementDistance = 8,
  AchievementResearch = 9,
  AchievementSpell = 10,
  AchievementLocation = 11,
};

// The span is a view that doesn't own the entries.
std::span<const EnumName<AchievementID>> AchievementIDNames();
std::span<const EnumName<AchievementType>> AchievementTypeNames();
// The result is a string_view, so copy it into a std::string before appending a suffix to form a
// key.
inline std::string_view AchievementName(AchievementID id) { return NameIn(AchievementIDNames(), id); }

}  // namespace hs
