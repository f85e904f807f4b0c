// The people of the castle rooms: hired soldiers in the Good barracks and captured
// prisoners in the Evil pit, one figure per level, seen the way a player sees them.
#include <gtest/gtest.h>

#include "combat/skeleton.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"
#include "progression/research_characters.h"
#include "research_fixture.h"
#include "ui/hero_ui.h"
#include "ui/research_ui.h"

namespace hs::test {
namespace {

namespace P = research_paths;

class ResearchPeople : public ResearchFixture {
 protected:
  // The figures of `line` standing in the room that are drawn now.
  int Shown(const char* room, ResearchID line) {
    for (ResearchCharacterController* k : Controllers(room)) {
      if (k->researchID != line) continue;
      int n = 0;
      for (GameObject* f : k->characters) n += f->ActiveInHierarchy();
      return n;
    }
    ADD_FAILURE() << "no figures of " << ResearchName(line) << " in " << room;
    return -1;
  }
  std::vector<ResearchCharacterController*> Controllers(const char* room) {
    std::vector<ResearchCharacterController*> out;
    if (GameObject* o = game->engine().scene().Find(room)) o->GetComponentsInChildren(out);
    return out;
  }
};

TEST_F(ResearchPeople, HiringASoldierInTheBarracksPutsOneMoreInTheRoom) {
  StartAt(150);
  level().StopMoving();
  TravelTo(LocationID::GoodBarracks);
  for (ResearchID id : {ResearchID::GoodArmyArchers, ResearchID::GoodArmyPotioneers, ResearchID::GoodArmyCatapulteers})
    EXPECT_EQ(Shown("BarracksPeople", id), 0) << ResearchName(id) << ": nobody hired yet";

  gm().SetGold(1e9, false);
  ASSERT_TRUE(Press(P::kBarracksMenu));
  ASSERT_TRUE(Press(P::kResearchBuy));  // the first line: the archers
  Seconds(2);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyArchers), 0) << "still being hired";
  Seconds(Line(ResearchID::GoodArmyArchers).GetCurrentResearchTime() + 1);
  EXPECT_EQ(Line(ResearchID::GoodArmyArchers).GetLevel(), 1);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyArchers), 1);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyPotioneers), 0);

  // Each figure wears the line's rig, the one the tab shows.
  const auto controllers = Controllers("BarracksPeople");
  ASSERT_EQ(controllers.size(), 3u);
  for (ResearchCharacterController* c : controllers) {
    ASSERT_FALSE(c->characters.empty()) << ResearchName(c->researchID);
    const Skeleton* rig = Line(c->researchID).skeleton;
    ASSERT_NE(rig, nullptr) << ResearchName(c->researchID);
    const Skeleton* figure = c->characters[0]->GetComponent<Skeleton>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Part(RigPart::Body)->sprite, rig->Part(RigPart::Body)->sprite) << ResearchName(c->researchID);
    EXPECT_EQ(c->characters.size(), Line(c->researchID).effectValue.size()) << "one figure per level";
  }

  // Off to the road: the room's people stay home, and come back with the army.
  TravelTo(LocationID::GoodMain);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyArchers), 0);
  TravelTo(LocationID::GoodBarracks);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyArchers), 1);
}

TEST_F(ResearchPeople, CapturedPrisonersStandInThePitAndNowhereElse) {
  StartAt(150, true);
  level().StopMoving();
  Unlock(ResearchID::EvilPitsMineGold, 3);
  TravelTo(LocationID::EvilPit);
  EXPECT_EQ(Shown("PitPeople", ResearchID::EvilPitsMineGold), 3);
  EXPECT_EQ(Shown("BarracksPeople", ResearchID::GoodArmyArchers), 0) << "the Good barracks is another place";
  // A level gained while standing in the pit shows at once.
  Line(ResearchID::EvilPitsMineGold).SetLevel(4);
  rm().UpgradeResearchOrSpell();
  Frames(1);
  EXPECT_EQ(Shown("PitPeople", ResearchID::EvilPitsMineGold), 4);
  TravelTo(LocationID::EvilCurses);
  EXPECT_EQ(Shown("PitPeople", ResearchID::EvilPitsMineGold), 0);
}

// The controller on its own: how many of its figures it shows for a line's state.
TEST_F(ResearchPeople, ControllerShowsOneFigurePerLevelOrAllOnceUnlocked) {
  struct Case {
    const char* what;
    ResearchID line;
    bool checkForUnlockInstead;
    int unlocked, level;
    int shown;
  };
  const Case cases[] = {
      {"level 0", ResearchID::GoodHomeKitchens, false, 1, 0, 0},
      {"level 2 of 4 figures", ResearchID::GoodHomeKitchens, false, 1, 2, 2},
      {"more levels than figures", ResearchID::GoodHomeKitchens, false, 1, 9, 4},
      {"locked, by unlock", ResearchID::GoodHomeKitchens, true, 0, 0, 0},
      {"unlocked at level 0, by unlock", ResearchID::GoodHomeKitchens, true, 1, 0, 4},
      {"no such line", ResearchID::GoodSpellFireBall, false, 1, 3, 0},
  };
  StartAt(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = game->engine().scene();
    GameObject* root = scene.CreateObject("Figures");
    root->SetActive(false);
    auto* k = root->AddComponent<ResearchCharacterController>();
    for (int i = 0; i < 4; ++i) k->characters.push_back(scene.CreateObject("Figure", root));
    k->researchID = c.line;
    k->checkForUnlockInstead = c.checkForUnlockInstead;
    save().SaveData(std::string(ResearchName(c.line)) + "Unlocked", c.unlocked);
    save().SaveData(std::string(ResearchName(c.line)) + "Level", c.level);
    root->SetActive(true);  // refreshes on enable
    int n = 0;
    for (GameObject* f : k->characters) n += f->ActiveInHierarchy();
    EXPECT_EQ(n, c.shown);
    // Disabled, it no longer follows the line; enabled again, it catches up.
    root->SetActive(false);
    save().SaveData(std::string(ResearchName(c.line)) + "Level", 0);
    save().SaveData(std::string(ResearchName(c.line)) + "Unlocked", 0);
    rm().UpgradeResearchOrSpell();
    root->SetActive(true);
    n = 0;
    for (GameObject* f : k->characters) n += f->ActiveInHierarchy();
    EXPECT_EQ(n, 0);
    scene.Destroy(root);
    Frames(1);
  }
}

}  // namespace
}  // namespace hs::test
