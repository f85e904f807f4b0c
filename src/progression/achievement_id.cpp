/*
 * Pairs each listed achievement id and achievement type with its text and hands both tables out as
 * read-only spans. The tables are constants private to this file, so the two functions at the end
 * are the way in for other code. Nothing is built or changed at run time, so there is no call
 * order to keep.
 */
#include "progression/achievement_id.h"

#include <array>

namespace hs {

namespace {
// The length is written out: None, 17 good and 17 evil characters, 7 totals and counters, 6 spells
// and 10 locations make 58. A new row needs a larger number, or the build fails; a number that is
// too large leaves empty-initialised entries at the end. Achievement::Key starts its save keys
// with an id's name, so where that name is taken from this table, changing a string here would cut
// players off from progress saved under the old one.
constexpr std::array<EnumName<AchievementID>, 58> kIDs{{
    {AchievementID::None, "None"},
    {AchievementID::AchievementGoodCharacter1, "AchievementGoodCharacter1"},
    {AchievementID::AchievementGoodCharacter2, "AchievementGoodCharacter2"},
    {AchievementID::AchievementGoodCharacter3, "AchievementGoodCharacter3"},
    {AchievementID::AchievementGoodCharacter4, "AchievementGoodCharacter4"},
    {AchievementID::AchievementGoodCharacter5, "AchievementGoodCharacter5"},
    {AchievementID::AchievementGoodCharacter6, "AchievementGoodCharacter6"},
    {AchievementID::AchievementGoodCharacter7, "AchievementGoodCharacter7"},
    {AchievementID::AchievementGoodCharacter8, "AchievementGoodCharacter8"},
    {AchievementID::AchievementGoodCharacter9, "AchievementGoodCharacter9"},
    {AchievementID::AchievementGoodCharacter10, "AchievementGoodCharacter10"},
    {AchievementID::AchievementGoodCharacter11, "AchievementGoodCharacter11"},
    {AchievementID::AchievementGoodCharacter12, "AchievementGoodCharacter12"},
    {AchievementID::AchievementGoodCharacter13, "AchievementGoodCharacter13"},
    {AchievementID::AchievementGoodCharacter14, "AchievementGoodCharacter14"},
    {AchievementID::AchievementGoodCharacter15, "AchievementGoodCharacter15"},
    {AchievementID::AchievementGoodCharacter16, "AchievementGoodCharacter16"},
    {AchievementID::AchievementGoodCharacter17, "AchievementGoodCharacter17"},
    {AchievementID::AchievementEvilCharacter1, "AchievementEvilCharacter1"},
    {AchievementID::AchievementEvilCharacter2, "AchievementEvilCharacter2"},
    {AchievementID::AchievementEvilCharacter3, "AchievementEvilCharacter3"},
    {AchievementID::AchievementEvilCharacter4, "AchievementEvilCharacter4"},
    {AchievementID::AchievementEvilCharacter5, "AchievementEvilCharacter5"},
    {AchievementID::AchievementEvilCharacter6, "AchievementEvilCharacter6"},
    {AchievementID::AchievementEvilCharacter7, "AchievementEvilCharacter7"},
    {AchievementID::AchievementEvilCharacter8, "AchievementEvilCharacter8"},
    {AchievementID::AchievementEvilCharacter9, "AchievementEvilCharacter9"},
    {AchievementID::AchievementEvilCharacter10, "AchievementEvilCharacter10"},
    {AchievementID::AchievementEvilCharacter11, "AchievementEvilCharacter11"},
    {AchievementID::AchievementEvilCharacter12, "AchievementEvilCharacter12"},
    {AchievementID::AchievementEvilCharacter13, "AchievementEvilCharacter13"},
    {AchievementID::AchievementEvilCharacter14, "AchievementEvilCharacter14"},
    {AchievementID::AchievementEvilCharacter15, "AchievementEvilCharacter15"},
    {AchievementID::AchievementEvilCharacter16, "AchievementEvilCharacter16"},
    {AchievementID::AchievementEvilCharacter17, "AchievementEvilCharacter17"},
    {AchievementID::AchievementEvilTotalLevels, "AchievementEvilTotalLevels"},
    {AchievementID::AchievementGoodTotalLevels, "AchievementGoodTotalLevels"},
    {AchievementID::AchievementBattles, "AchievementBattles"},
    {AchievementID::AchievementGold, "AchievementGold"},
    {AchievementID::AchievementBossesKilled, "AchievementBossesKilled"},
    {AchievementID::AchievementEnemiesKilled, "AchievementEnemiesKilled"},
    {AchievementID::AchievementDistance, "AchievementDistance"},
    {AchievementID::AchievementEvilSpell1, "AchievementEvilSpell1"},
    {AchievementID::AchievementEvilSpell2, "AchievementEvilSpell2"},
    {AchievementID::AchievementEvilSpell3, "AchievementEvilSpell3"},
    {AchievementID::AchievementGoodSpell1, "AchievementGoodSpell1"},
    {AchievementID::AchievementGoodSpell2, "AchievementGoodSpell2"},
    {AchievementID::AchievementGoodSpell3, "AchievementGoodSpell3"},
    {AchievementID::AchievementEvilLocationCurses, "AchievementEvilLocationCurses"},
    {AchievementID::AchievementEvilLocationPrison, "AchievementEvilLocationPrison"},
    {AchievementID::AchievementEvilLocationPits, "AchievementEvilLocationPits"},
    {AchievementID::AchievementEvilLocationBattlefield, "AchievementEvilLocationBattlefield"},
    {AchievementID::AchievementEvilLocationCastle, "AchievementEvilLocationCastle"},
    {AchievementID::AchievementGoodLocationArmy, "AchievementGoodLocationArmy"},
    {AchievementID::AchievementGoodLocationPrison, "AchievementGoodLocationPrison"},
    {AchievementID::AchievementGoodLocationLab, "AchievementGoodLocationLab"},
    {AchievementID::AchievementGoodLocationBattlefield, "AchievementGoodLocationBattlefield"},
    {AchievementID::AchievementGoodLocationCastle, "AchievementGoodLocationCastle"},
}};
// Same layout and the same rule for the length: None plus 11 kinds make 12. The type decides which
// sentence Achievement::GetDesc builds, and a kind without a case there gets an empty text.
// Several ids can share one type, as the ids of single characters and the one type for character
// levels suggest, so this table is much shorter and its rows do not line up with those above.
constexpr std::array<EnumName<AchievementType>, 12> kTypes{{
    {AchievementType::None, "None"},
    {AchievementType::AchievementCharacterLevels, "AchievementCharacterLevels"},
    {AchievementType::AchievementEvilTotal, "AchievementEvilTotal"},
    {AchievementType::AchievementGoodTotal, "AchievementGoodTotal"},
    {AchievementType::AchievementGold, "AchievementGold"},
    {AchievementType::AchievementBattles, "AchievementBattles"},
    {AchievementType::AchievementBossesKilled, "AchievementBossesKilled"},
    {AchievementType::AchievementEnemiesKilled, "AchievementEnemiesKilled"},
    {AchievementType::AchievementDistance, "AchievementDistance"},
    {AchievementType::AchievementResearch, "AchievementResearch"},
    {AchievementType::AchievementSpell, "AchievementSpell"},
    {AchievementType::AchievementLocation, "AchievementLocation"},
}};
}  // namespace

// The span points straight into the table, without a copy, and stays valid for the whole run
// because the array has static storage. Row 0 is None, so a loop over real achievements has to
// skip it. Each row carries its own enum value; code that needs an id should read that instead of
// the row number, since the order here is only the order of writing: AchievementEvilCharacter1,
// for one, sits in row 18.
std::span<const EnumName<AchievementID>> AchievementIDNames() { return kIDs; }
// Works like AchievementIDNames, with None again in row 0. The array converts to a span that takes
// its length from the array type, so callers follow a longer table without a change.
std::span<const EnumName<AchievementType>> AchievementTypeNames() { return kTypes; }

}  // namespace hs
