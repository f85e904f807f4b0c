// Portraits: the twelve images follow the rig they are given.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "platform/render/rig.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"

namespace hs::test {
namespace {

// Checks that a portrait copies the pictures, visibility, drawing order, places and tint of the
// rig handed to it. Before each test the fixture starts a game, runs two frames and builds one
// portrait under the canvas. The tests then pass it a hero's own rig or one from MakeRig and
// compare what the icon shows with the rig's parts. A change to a rig reaches the portrait through
// the next SetImage call, so the tests alter the rig first and call it afterwards.
class CharacterIconTest : public GameFixture {
 protected:
  void SetUp() override {
    SetLogLevel(spdlog::level::err);
    StartGame();
    Frames(2);
    ui_look::Builder b{scene()};
    GameObject* canvas = scene().Find("Canvas");
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
    // icon.
    ASSERT_NE(canvas, nullptr);
    icon = BuildCharacterIcon(b, canvas, "TestPortrait", 120, {0, 0});
  }
  Scene& scene() { return game->engine().scene(); }
  EntityManager& em() { return *gm().entityManager; }
  // A rig of our own whose parts tests may take away or hide.
  Skeleton* MakeRig(const char* pictures = "test/rig") {
    // The path given here becomes the prefix of the part pictures: "test/rig" gives
    // "test/rig/helm" for the helm.
    GameObject* root = BuildRig(scene(), RigLook::Standard(RigPictures(pictures)), "TestRig");
    auto* s = root->AddComponent<Skeleton>();
    // Fills the parts array from the rig's children, so it has to run before Part() or SetImage()
    // is used on the new rig.
    s->SetSkeleton();
    return s;
  }
  // The array is indexed by the enum's value. The entry is null for a part the rig lacks, and
  // callers here dereference it unchecked.
  static SpriteRenderer* Part(Skeleton* s, RigPart p) { return s->parts[static_cast<size_t>(p)]; }
  UICharacterIcon* icon = nullptr;
};

TEST_F(CharacterIconTest, TakesEveryDrawnPartOfAHeroRig) {
  PlayerEntity* hero = em().goodPlayers.front();
  Skeleton* rig = hero->GetSkeleton();
  ASSERT_NE(rig, nullptr);
  icon->SetImage(rig);
  int drawnParts = 0;
  for (int i = 0; i < kRigPartCount; ++i) {
    const auto p = static_cast<RigPart>(i);
    const SpriteRenderer* part = rig->parts[static_cast<size_t>(i)];
    ASSERT_NE(part, nullptr) << kRigPartNames[static_cast<size_t>(i)];
    // A part counts as drawn only if its renderer is on and it has a picture; for the others the
    // icon must report an empty string.
    const bool drawn = part->enabled() && !part->sprite.empty();
    drawnParts += drawn ? 1 : 0;
    EXPECT_EQ(icon->Shown(p), drawn ? part->sprite : std::string()) << kRigPartNames[static_cast<size_t>(i)];
  }
  // Guards the loop above, which would also pass if nothing at all were drawn.
  EXPECT_GT(drawnParts, 5);
  EXPECT_EQ(icon->Shown(RigPart::HurtFace), "") << "the hurt face is not drawn at rest";

  // Later siblings draw on top: the images stand in the rig's drawing order.
  const auto& kids = icon->gameObject().children();
  // Gives the image's index among the icon's children; a higher index is drawn later.
  auto at = [&](RigPart p) {
    return std::find(kids.begin(), kids.end(), &icon->Image(p)->gameObject()) - kids.begin();
  };
  for (int i = 0; i < kRigPartCount; ++i)
    for (int j = 0; j < kRigPartCount; ++j) {
      const auto a = static_cast<RigPart>(i), c = static_cast<RigPart>(j);
      // Parts with equal sorting orders are not compared, so their relative place is free.
      if (rig->Part(a)->sortingOrder < rig->Part(c)->sortingOrder) {
        EXPECT_LT(at(a), at(c));
      }
    }
}

TEST_F(CharacterIconTest, MissingHiddenAndUndrawnPartsAndNoRig) {
  Skeleton* rig = MakeRig();
  icon->SetImage(rig);
  ASSERT_EQ(icon->Shown(RigPart::Helm), "test/rig/helm");

  // A missing part hides its image; a hidden part hides it too; an undrawn one switches
  // it off but keeps it shown; the others keep their pictures.
  rig->gameObject().FindChild("Helm")->name = "Gone";
  // Renaming alone would leave the helm found by MakeRig in the array; the second lookup is what
  // makes the part missing.
  rig->SetSkeleton();
  Part(rig, RigPart::Body)->gameObject().SetActive(false);
  Part(rig, RigPart::Legs)->SetEnabled(false);
  icon->SetImage(rig);
  EXPECT_FALSE(icon->helm()->gameObject().activeSelf());
  EXPECT_FALSE(icon->helm()->enabled());
  EXPECT_FALSE(icon->body()->gameObject().activeSelf());
  EXPECT_TRUE(icon->legs()->gameObject().activeSelf());
  EXPECT_FALSE(icon->legs()->enabled());
  EXPECT_EQ(icon->Shown(RigPart::Head), "test/rig/head");

  icon->SetImage(nullptr);
  EXPECT_EQ(icon->Shown(RigPart::Head), "test/rig/head") << "no rig leaves the portrait as it was";
}

TEST_F(CharacterIconTest, StandsWhereTheLayoutRigStandsAtRest) {
  Skeleton* walking = MakeRig("test/walking");
  Skeleton* rest = MakeRig("test/rest");
  Part(walking, RigPart::Legs)->gameObject().transform.localPosition.y += 0.5f;
  auto legsY = [&] { return icon->legs()->gameObject().GetComponent<Widget>()->anchoredPosition.y; };
  // World units become canvas units through unitsPerWorld, counted from the icon's feet. Legs
  // raised by 0.5 must therefore stand 0.5 * unitsPerWorld higher.
  const float restY = icon->feet.y + Part(rest, RigPart::Legs)->gameObject().transform.localPosition.y * icon->unitsPerWorld;
  icon->SetImage(walking);
  EXPECT_NEAR(legsY(), restY + 0.5f * icon->unitsPerWorld, 1e-3);
  // With a second rig the places come from that one, so the lift of the walking legs disappears.
  icon->SetImage(walking, rest);
  EXPECT_NEAR(legsY(), restY, 1e-3);
  EXPECT_EQ(icon->Shown(RigPart::Legs), "test/walking/legs") << "the pictures still come from the rig shown";
}

TEST_F(CharacterIconTest, TintAndCosmeticPreviews) {
  Skeleton* rig = MakeRig();
  const Color shade{0.2f, 0.2f, 0.2f, 1};
  icon->SetImageWithColor(rig, shade);
  for (UiImage* img : icon->images) EXPECT_EQ(img->color, shade);
  icon->SetImage(rig);
  EXPECT_EQ(icon->head()->color, Color::White()) << "a plain portrait drops the tint";

  em().cheatLooks.crown = "cheat/crown";
  em().cheatLooks.lightsabers = {"cheat/saber_red", "cheat/saber_blue"};
  // One entry makes the animal's picture certain; with two sabers the test accepts either.
  em().cheatLooks.furries = {"cheat/cat"};
  rig->cheekyTop = "cheat/cheeky_top";
  rig->cheekyBottom = "cheat/cheeky_bottom";
  icon->SetToCrown();
  EXPECT_EQ(icon->Shown(RigPart::Helm), "cheat/crown");
  // The crown and the animal use the same helm image, so the later preview replaces the earlier.
  icon->SetToAnimal();
  EXPECT_EQ(icon->Shown(RigPart::Helm), "cheat/cat");
  icon->SetToStarWars();
  const std::string saber = icon->Shown(RigPart::MainItem);
  EXPECT_TRUE(saber == "cheat/saber_red" || saber == "cheat/saber_blue") << saber;
  icon->SetToCheeky(rig);
  EXPECT_EQ(icon->Shown(RigPart::Body), "cheat/cheeky_top");
  EXPECT_EQ(icon->Shown(RigPart::Legs), "cheat/cheeky_bottom");
  // The cheeky look changes body and legs alone; the head keeps the picture from SetImage.
  EXPECT_EQ(icon->Shown(RigPart::Head), "test/rig/head");
}

}  // namespace
}  // namespace hs::test
