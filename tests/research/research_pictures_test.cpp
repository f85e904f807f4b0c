// Offscreen pictures of the castle rooms' tabs of both armies, written next to the test
// binary for a look (docs/research keeps copies).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/screenshot.h"
#include "research_fixture.h"
#include "ui/hero_ui.h"

namespace hs::test {
namespace {

namespace P = research_paths;

// Takes each army through its castle rooms and spell tabs and saves pictures of them. Room
// travels, pays, opens the tab and buys, then hands over to Shot, which saves the file; the tests
// set levels beforehand so that each room has something to show. Only the presses and the saving
// are checked, since the pictures are compared with nothing.
class ResearchPictures : public ResearchFixture {
 protected:
  void Shot(const std::string& name) {
    Seconds(0.5);
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  void Rich(bool evil) {
    gm().SetGold(3.5e7, evil);
    gm().SetGems(240);
    if (evil) gm().SetEarnedEvilBossPoints(18);
    else gm().SetEarnedGoodBossPoints(18);
  }
  // A failed ASSERT returns from this helper alone: the test carries on with the next room.
  void Room(bool evil, LocationID where, const char* menu, const std::string& name) {
    TravelTo(where);
    Rich(evil);
    const Research* first = rm().GetActiveResearchByOrder(0);
    ASSERT_NE(first, nullptr);
    // This replaces the 3.5e7 gold from Rich, while its gems and boss points stay. A first line
    // costing 4e8 gives 1.2e9, a cheap one gives 1e9.
    gm().SetGold(std::max(1e9, first->GetCost() * 3), evil);
    ASSERT_TRUE(Press(menu));
    ASSERT_TRUE(Press(P::kResearchBuy));  // the first line of the room counts down
    Shot(name);
  }
};

TEST_F(ResearchPictures, GoodArmy) {
  StartAt(150, false);
  level().StopMoving();
  level().movement = false;
  Rich(false);
  Unlock(ResearchID::GoodSpellFireBall, 4);
  Unlock(ResearchID::GoodSpellThunder, 1);
  ASSERT_TRUE(Press(P::kSpellMenu));
  ASSERT_TRUE(Press(HeroPaths::kNextPage));
  // Casting starts the button's cooldown, so the picture shows it beside the open spell page.
  ASSERT_TRUE(Press("Canvas/CoreUI/Spells/Spell1"));
  Shot("spells_good");
  Room(false, LocationID::GoodLab, P::kLabMenu, "lab_good");
  // Soldiers already hired stand in the barracks, one per level.
  Unlock(ResearchID::GoodArmyArchers, 6);
  Unlock(ResearchID::GoodArmyPotioneers, 4);
  Unlock(ResearchID::GoodArmyCatapulteers, 3);
  Room(false, LocationID::GoodBarracks, P::kBarracksMenu, "barracks_good");
  TravelTo(LocationID::GoodHome);
  Unlock(ResearchID::GoodHomeGreatHall, 3);
  ASSERT_TRUE(Press(P::kSpellMenu));
  Shot("home_good");
}

TEST_F(ResearchPictures, EvilArmy) {
  StartAt(150, true);
  level().StopMoving();
  level().movement = false;
  Rich(true);
  Unlock(ResearchID::EvilSpellAutoTap, 2);
  ASSERT_TRUE(Press(P::kSpellMenu));
  Shot("spells_evil");
  Unlock(ResearchID::EvilCursesPoison, 4);
  Unlock(ResearchID::EvilCursesSheep, 2);
  Room(true, LocationID::EvilCurses, P::kCursesMenu, "temple_evil");
  Unlock(ResearchID::EvilPitsMineGold, 7);  // seven prisoners dig in the pit
  TravelTo(LocationID::EvilPit);
  rm().SaveGoldMineTime(5400);
  // The pit opens its mine tab on arrival, so this picture needs no press; the next one does.
  Shot("mines_evil");
  ASSERT_TRUE(Press(P::kSpellMenu));
  Shot("pit_evil");
  TravelTo(LocationID::EvilHome);
  Rich(true);
  ASSERT_TRUE(Press(P::kSpellMenu));
  Shot("home_evil");
  gm().SetGold(1e9, true);
  Unlock(ResearchID::EvilHomeDungeons, 0);
  ASSERT_TRUE(Press(P::kHomeBuy[0]));
  // The speed-up button is there only while a countdown runs, so the purchase has to come first.
  ASSERT_TRUE(Press(std::string(P::kHomeLine[0]) + "/SpeedUp"));
  ASSERT_TRUE(DialogShows(NotificationType::SpeedUpResearch));
  Shot("speed_up_dialog");
}

}  // namespace
}  // namespace hs::test
