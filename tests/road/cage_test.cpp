// The cage walks through the heroes still to free, one by one.
#include <gtest/gtest.h>

#include "combat/cage.h"
#include "combat/hero_templates.h"
#include "combat/player_entity.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"
#include "road_fixture.h"

namespace hs::test {
namespace {

using CageTest = RoadFixture;

// Builds a cage by hand, with an enemy template's skeleton as the prisoner, and checks that the
// cage follows the save. In each frame the cage compares its hero with the one the entity manager
// offers, and dresses the prisoner in that hero's looks. An ordinary cage moves on to the next
// hero after a hire, while a premium one opens and hides its prisoner.
Cage* MakeCage(Game& g, bool premium) {
  Scene& scene = g.engine().scene();
  GameObject* root = scene.CreateObject(premium ? "PremiumCage" : "Cage");
  GameObject* rig = scene.Instantiate(*scene.FindTemplate("Enemy"), root);
  auto* cage = root->AddComponent<Cage>();
  cage->prisoner = rig->GetComponent<Skeleton>();
  cage->purchasableCage = premium;
  return cage;
}

// A null skeleton or a missing head reads as an empty name instead of being dereferenced.
std::string HeadOf(const Skeleton* s) { return s && s->head() ? s->head()->sprite : ""; }

TEST_F(CageTest, ShowsTheNextHeroAndMovesOnWhenItIsHired) {
  StartOnRoad(0);
  Cage* cage = MakeCage(*game, false);
  Frames(2);
  PlayerEntity* first = em().GetNextPlayerCharacter();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cage->currentPlayerEntity, first);
  EXPECT_EQ(HeadOf(cage->prisoner), HeadOf(first->GetSkeleton()));
  // Only the save changes here; the cage has to notice it by itself in the next frame.
  save().SaveData(first->Key("Unlocked"), 1);
  Frames(1);
  PlayerEntity* second = em().GetNextPlayerCharacter();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cage->currentPlayerEntity, second);
  // The ordinary cage is already holding the next hero, so it does not stay open.
  EXPECT_FALSE(cage->purchased);
  EXPECT_EQ(HeadOf(cage->prisoner), HeadOf(second->GetSkeleton()));
}

TEST_F(CageTest, PremiumCageOpensOnceTheHeroIsBought) {
  StartOnRoad(0);
  Cage* cage = MakeCage(*game, true);
  Frames(2);
  ASSERT_EQ(cage->currentPlayerEntity, em().GetPurchasableCharacter());
  EXPECT_FALSE(cage->purchased);
  gm().SetGems(1000);
  em().PurchaseEntity();
  Frames(1);
  EXPECT_TRUE(cage->purchased);
  EXPECT_FALSE(cage->prisoner->gameObject().activeSelf());
}

}  // namespace
}  // namespace hs::test
