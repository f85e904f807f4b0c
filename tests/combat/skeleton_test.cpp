// Rigs: copying another rig's look part by part, and the rigs built from the art catalogue.
#include <gtest/gtest.h>

#include "combat/hero_fixture.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"

namespace hs {
namespace {

using test::HeroFixture;

// A rig template with only the named parts, each drawing "<name>.pic".
Skeleton* PartialRig(Scene& scene, std::initializer_list<const char*> partNames) {
  GameObject* root = scene.CreateTemplate("Partial");
  for (const char* n : partNames) {
    GameObject* part = scene.CreateTemplate(n);
    part->SetParent(root);
    part->AddComponent<SpriteRenderer>()->sprite = std::string(n) + ".pic";
  }
  auto* rig = root->AddComponent<Skeleton>();
  // The parts are parented and hold their pictures before SetSkeleton runs, so the rig is set up
  // over a finished tree.
  rig->SetSkeleton();
  return rig;
}

// The other rig has a drawn head and a switched-off body, so one swap covers three cases: a part
// copied as drawn, a part copied together with its inactive state, and parts with no counterpart.
TEST_F(HeroFixture, CopyingALookHidesThePartsTheOtherRigLacks) {
  Scene& scene = game->engine().scene();
  Skeleton* other = PartialRig(scene, {"Head", "Body"});
  other->Part(RigPart::Body)->gameObject().SetActive(false);
  Skeleton* rig = em->GetPrimaryPlayer()->GetSkeleton();
  // The helm has to be drawn beforehand, or finding it undrawn after the swap would prove nothing.
  ASSERT_TRUE(rig->Part(RigPart::Helm)->IsDrawn());
  rig->SwapSkeleton(other);
  EXPECT_EQ(rig->head()->sprite, "Head.pic");
  EXPECT_TRUE(rig->head()->IsDrawn());
  EXPECT_EQ(rig->Part(RigPart::Body)->sprite, "Body.pic");
  EXPECT_FALSE(rig->Part(RigPart::Body)->gameObject().activeSelf()) << "hidden as the other part is";
  for (RigPart p : {RigPart::Helm, RigPart::MainItem, RigPart::Legs, RigPart::OffFoot})
    EXPECT_FALSE(rig->Part(p)->IsDrawn()) << static_cast<int>(p);

  // Back to the hero's own look.
  rig->ResetSkeleton();
  // Index 0 of backups holds the head's own picture, which ResetSkeleton puts back.
  EXPECT_EQ(rig->head()->sprite, rig->backups[0]);
  EXPECT_TRUE(rig->Part(RigPart::Helm)->IsDrawn());
}

TEST_F(HeroFixture, HeroRigsTakeTheirPicturesFromTheArtCatalogue) {
  const ArtCatalogue& art = game->content().art;
  for (const PlayerEntity* t : em->goodPlayers) {
    const Skeleton* rig = t->GetSkeleton();
    ASSERT_NE(rig, nullptr);
    const HeroRecord* record = nullptr;
    // The record stays null when no hero has the entity's id, and the assertion below then ends
    // the test before record->look is read.
    for (const HeroRecord& h : game->content().heroes.good)
      if (h.id == t->entityID) record = &h;
    ASSERT_NE(record, nullptr);
    const ArtLook* look = art.Find(record->look);
    // Rig parts and look parts are matched by index alone, so both lists must keep the same part
    // order.
    for (size_t i = 0; i < rig->parts.size(); ++i) {
      ASSERT_NE(rig->parts[i], nullptr) << t->entityName << " part " << i;
      EXPECT_EQ(rig->parts[i]->sprite, look->parts[i].sprite) << t->entityName << " part " << i;
      EXPECT_FLOAT_EQ(rig->parts[i]->gameObject().transform.localPosition.x, look->parts[i].joint.x);
      EXPECT_FLOAT_EQ(rig->parts[i]->gameObject().transform.localPosition.y, look->parts[i].joint.y);
    }
    EXPECT_FALSE(rig->hurtFace()->enabled()) << "the hurt face starts hidden";
  }
}

// 12.5 and 0.25 are exact in binary floating point, so the expected texts hold no rounding digits.
TEST(AltSkin, BonusTextUsesTheShortestNumber) {
  EXPECT_EQ((AltSkin{"", "", 10, nullptr}).GetAltBonusDesc(), "+10% DPS");
  EXPECT_EQ((AltSkin{"", "", 12.5f, nullptr}).GetAltBonusDesc(), "+12.5% DPS");
  EXPECT_EQ((AltSkin{"", "", 0.25f, nullptr}).GetAltBonusDesc(), "+0.25% DPS");
}

}  // namespace
}  // namespace hs
