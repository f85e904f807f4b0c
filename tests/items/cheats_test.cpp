// The hermit's cheats: bought once for gems through the cheat tab, switched on and off, and
// worn at once by the heroes on the road and the camera.
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "journey/camera_manager.h"
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "progression/cheat.h"
#include "ui/cheat_ui.h"

namespace hs::test {
namespace {

using namespace cheat_paths;

// Follows a cheat from the save's unlock flag to what it changes in the running game. The first
// test goes the player's way, through the card's press, the gems and the dialog; the other two
// write the unlock flag into the save and call Toggle directly. Results are read from other
// objects: the card's sprites, the gem count, the heroes' rigs and the camera. The two tests that
// look at heroes switch movement off first. The helpers look managers and cheats up on each call,
// so a second StartAt leaves no stale reference in the fixture.
class CheatsTest : public PanelsFixture {
 protected:
  CheatManager& cheats() { return *gm().cheatManager; }
  Cheat& Of(CheatID id) { return *cheats().GetCheatByID(id); }
  void AtTheHermit(bool evil = false) {
    StartAt(5, evil);
    level().movement = false;
    TravelTo(evil ? LocationID::EvilHermit : LocationID::GoodHermit);
  }
  // The page and card showing `id`; turns the tab's pages until it is shown.
  std::string CardOf(CheatID id) {
    // The bound of four turns ends the search when no card matches, and the marker text is
    // returned in place of a path.
    for (int page = 0; page < 4; ++page) {
      // Visibility is asked before the text, so a hidden card whose name happens to match is not
      // taken for the one on screen.
      for (const char* card : kCheat)
        if (Visible(card) && TextAt(std::string(card) + "/Name") == Of(id).GetName()) return card;
      Press("Canvas/CoreUI/Main/Header/NextPage");
      Frames(1);
    }
    return "<no card>";
  }
  // Both a missing rig and a missing helm end in the marker text, so the comparison fails readably
  // and no null pointer is followed.
  std::string HelmOf(const PlayerEntity& p) {
    const Skeleton* rig = p.GetSkeleton();
    const SpriteRenderer* helm = rig ? rig->Part(RigPart::Helm) : nullptr;
    return helm ? helm->sprite : "<no helm>";
  }
};

TEST_F(CheatsTest, ACheatIsBoughtOnceThroughItsCardAndThenSwitchesOnAndOff) {
  // Both armies run through one test body, so the second round depends on the unlock flag being
  // cleared at the end of the first.
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    AtTheHermit(evil);
    ASSERT_EQ(hud().activeTab, hud().cheatUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "隐士");
    Cheat& tiny = Of(CheatID::CheatTiny);
    const std::string card = CardOf(CheatID::CheatTiny);
    EXPECT_EQ(TextAt(card + "/Cost/Amount"), "-" + std::to_string(tiny.GetCost()));
    EXPECT_EQ(SpriteAt(card + "/State"), "ui/icon/lock");

    // Too few gems: the dialog, nothing bought, nothing on.
    gm().SetGems(tiny.GetCost() - 1);
    // One gem below the price is the largest sum that must still be refused.
    ASSERT_TRUE(Press(card));
    EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
    EXPECT_FALSE(tiny.IsUnlocked());
    EXPECT_FALSE(tiny.IsCheatActive());
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
    Frames(1);

    // The five gems over the price make the payment exact to check: 5 left means the cost was
    // taken once, and 5 after the next press means switching took nothing.
    gm().SetGems(tiny.GetCost() + 5);
    ASSERT_TRUE(Press(card));
    Frames(1);
    EXPECT_EQ(gm().GetGems(), 5);
    EXPECT_TRUE(tiny.IsCheatActive()) << "a cheat bought is switched on at once";
    EXPECT_EQ(SpriteAt(card + "/State"), "ui/icon/tick");
    EXPECT_FALSE(Visible(card + "/Cost"));
    for (PlayerEntity* p : em().activePlayers) EXPECT_TRUE(p->tiny);
    ASSERT_TRUE(Press(card));
    Frames(1);
    EXPECT_FALSE(tiny.IsCheatActive());
    EXPECT_EQ(gm().GetGems(), 5) << "switching is free";
    EXPECT_EQ(SpriteAt(card + "/State"), "ui/icon/cross");
    for (PlayerEntity* p : em().activePlayers) EXPECT_FALSE(p->tiny);
    save().SaveData("CheatTinyUnlocked", 0);
  }
}

TEST_F(CheatsTest, TheCrownBeatsTheAnimalsAndSheepStillHoldLightSabres) {
  StartAt(5);
  level().movement = false;
  for (CheatID id : {CheatID::CheatCrown, CheatID::CheatFurries, CheatID::CheatSheep, CheatID::CheatStarwars})
    save().SaveData(std::string(CheatName(id)) + "Unlocked", 1);
  // With animals and crown both on, the helm shows which one wins; turning the crown off again
  // must bring an animal helm back.
  Of(CheatID::CheatFurries).Toggle();
  Of(CheatID::CheatCrown).Toggle();
  ASSERT_FALSE(em().activePlayers.empty());
  for (PlayerEntity* p : em().activePlayers) EXPECT_EQ(HelmOf(*p), cheats().GetCrown());
  Of(CheatID::CheatCrown).Toggle();
  for (PlayerEntity* p : em().activePlayers) {
    const auto& animals = em().cheatLooks.furries;
    EXPECT_NE(std::find(animals.begin(), animals.end(), HelmOf(*p)), animals.end()) << HelmOf(*p);
  }
  Of(CheatID::CheatSheep).Toggle();
  Of(CheatID::CheatStarwars).Toggle();
  ASSERT_TRUE(em().sheepSkeleton);
  // The sheep's body sprite is taken from the shared sheep skeleton, so the test holds whatever
  // picture the content names.
  const std::string sheepBody = em().sheepSkeleton->Part(RigPart::Body)->sprite;
  const auto& sabres = em().cheatLooks.lightsabers;
  for (PlayerEntity* p : em().activePlayers) {
    const Skeleton* rig = p->GetSkeleton();
    EXPECT_EQ(rig->Part(RigPart::Body)->sprite, sheepBody);
    EXPECT_NE(std::find(sabres.begin(), sabres.end(), rig->Part(RigPart::MainItem)->sprite), sabres.end());
  }
}

TEST_F(CheatsTest, TheUpsideDownWorldTurnsTheCamera) {
  StartAt(5);
  save().SaveData("CheatUpsideDownUnlocked", 1);
  Camera* camera = Camera::Main(scene());
  ASSERT_TRUE(camera);
  // Toggling twice checks both directions: a roll of 180 with the camera at height 5, then a roll
  // of 0.
  Of(CheatID::CheatUpsideDown).Toggle();
  EXPECT_FLOAT_EQ(camera->gameObject().transform.localEulerAngles.z, 180);
  EXPECT_FLOAT_EQ(camera->gameObject().transform.localPosition.y, 5);
  Of(CheatID::CheatUpsideDown).Toggle();
  EXPECT_FLOAT_EQ(camera->gameObject().transform.localEulerAngles.z, 0);
}

}  // namespace
}  // namespace hs::test
