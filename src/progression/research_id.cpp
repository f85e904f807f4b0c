/*
 * Ties research ids to their text names and tells spells from other lines. Both name functions
 * read one constant table, so the list handed out and the single lookup cannot disagree. The spell
 * test ignores that table and works on the numeric values of the enum, so the two must be kept in
 * step separately when an id is added.
 */
#include "progression/research_id.h"

#include <array>

namespace hs {

namespace {
// The size is written by hand and counts None. A surplus row fails to compile, but a size larger
// than the rows given leaves default-filled entries at the end without an error, so change both
// together.
constexpr std::array<EnumName<ResearchID>, 38> kResearchIDs{{
    {ResearchID::None, "None"},
    {ResearchID::GoodSpellFireBall, "GoodSpellFireBall"},
    {ResearchID::GoodSpellThunder, "GoodSpellThunder"},
    {ResearchID::GoodSpellFrost, "GoodSpellFrost"},
    {ResearchID::EvilSpellAutoTap, "EvilSpellAutoTap"},
    {ResearchID::EvilSpellSoulBlast, "EvilSpellSoulBlast"},
    {ResearchID::EvilSpellGiant, "EvilSpellGiant"},
    {ResearchID::GoodHomeGreatHall, "GoodHomeGreatHall"},
    {ResearchID::GoodHomeKitchens, "GoodHomeKitchens"},
    {ResearchID::GoodHomeTreasury, "GoodHomeTreasury"},
    {ResearchID::GoodHomeThroneRoom, "GoodHomeThroneRoom"},
    {ResearchID::GoodHomeCourtyard, "GoodHomeCourtyard"},
    {ResearchID::GoodHomePortal, "GoodHomePortal"},
    {ResearchID::EvilHomeDungeons, "EvilHomeDungeons"},
    {ResearchID::EvilHomeCrypts, "EvilHomeCrypts"},
    {ResearchID::EvilHomeAltar, "EvilHomeAltar"},
    {ResearchID::EvilHomeSecretChamber, "EvilHomeSecretChamber"},
    {ResearchID::EvilHomeSpikeTrap, "EvilHomeSpikeTrap"},
    {ResearchID::EvilHomeBattleArena, "EvilHomeBattleArena"},
    {ResearchID::EvilHomeCannon, "EvilHomeCannon"},
    {ResearchID::GoodArmyArchers, "GoodArmyArchers"},
    {ResearchID::GoodArmyPotioneers, "GoodArmyPotioneers"},
    {ResearchID::GoodArmyCatapulteers, "GoodArmyCatapulteers"},
    {ResearchID::GoodArmyFireArrows, "GoodArmyFireArrows"},
    {ResearchID::GoodArmyStrongPotions, "GoodArmyStrongPotions"},
    {ResearchID::GoodArmyHeavyRocks, "GoodArmyHeavyRocks"},
    {ResearchID::EvilCursesPoison, "EvilCursesPoison"},
    {ResearchID::EvilCursesSheep, "EvilCursesSheep"},
    {ResearchID::EvilCursesFreeze, "EvilCursesFreeze"},
    {ResearchID::EvilCursesSoulSplit, "EvilCursesSoulSplit"},
    {ResearchID::EvilPitsMineGold, "EvilPitsMineGold"},
    {ResearchID::EvilPitsEnemyGold, "EvilPitsEnemyGold"},
    {ResearchID::EvilPitsMineSpeed, "EvilPitsMineSpeed"},
    {ResearchID::GoodLabSpellCooldown, "GoodLabSpellCooldown"},
    {ResearchID::GoodLabBossTime, "GoodLabBossTime"},
    {ResearchID::GoodLabResearch, "GoodLabResearch"},
    {ResearchID::GoodLabFireball, "GoodLabFireball"},
    {ResearchID::GoodLabThunderbolt, "GoodLabThunderbolt"},
}};
}  // namespace

// The span points into the static table, so it stays valid for the whole run and owns nothing.
std::span<const EnumName<ResearchID>> ResearchIDNames() { return kResearchIDs; }
std::string_view ResearchName(ResearchID id) { return NameIn<ResearchID>(kResearchIDs, id); }
bool IsSpell(ResearchID id) {
  const int32_t v = static_cast<int32_t>(id);
  // Spells occupy two separate blocks of values, both ends included: 3 and 11 pass, 4 and 10 do
  // not. Renumbering the enum, or giving a new spell a value outside these blocks, changes the
  // answer without a compile error; row order in the table has no effect.
  return (v >= 1 && v <= 3) || (v >= 11 && v <= 13);
}

}  // namespace hs
