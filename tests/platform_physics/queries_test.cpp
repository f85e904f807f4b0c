// Point and ray queries, and the layer names they filter by.
#include <optional>

#include "physics_fixture.h"

namespace hs::test {
namespace {

TEST(Layers, NamesAndIndicesRoundTrip) {
  const std::pair<const char*, int> known[] = {
      {"Default", 0}, {"Enemy", layers::kEnemy}, {"Ground", layers::kGround},
      {"Coin", layers::kCoin}, {"Projectile", layers::kProjectile}, {"Hero", layers::kHero},
  };
  for (auto [name, index] : known) {
    EXPECT_EQ(LayerIndex(name), index) << name;
    EXPECT_EQ(LayerName(index), name);
  }
  // A failed lookup gives -1 for an index and an empty string for a name, so callers have to check
  // before they build a mask.
  EXPECT_EQ(LayerIndex("enemy"), -1) << "names are case-sensitive";
  EXPECT_EQ(LayerIndex(""), -1);
  EXPECT_EQ(LayerName(-1), "");
  EXPECT_EQ(LayerName(32), "");

  const int water = AddLayer("QueryTestWater");
  EXPECT_GT(water, layers::kHero);
  EXPECT_EQ(AddLayer("QueryTestWater"), water) << "adding a known name gives its index";
  EXPECT_EQ(LayerName(water), "QueryTestWater");
  // A name that is not known adds no bit and does not spoil the rest of the mask.
  EXPECT_EQ(MaskOf({"Enemy", "Ground", "NoSuchLayer"}), LayerBit(layers::kEnemy) | LayerBit(layers::kGround));
  // An index beyond the 32 bits of a mask gives an empty mask; shifting by 40 would be undefined
  // for a 32-bit value.
  EXPECT_EQ(LayerBit(40), 0u);
}

// One layout serves all the query tests: a ground with its top at y = 0.5, an enemy standing on
// it, a coin inside it and a trigger zone above it. No frame is stepped, so the objects stay where
// they are put.
class Queries : public PhysicsFixture {
 protected:
  void SetUp() override {
    ground = Box("Ground", {0, 0}, {10, 1});
    enemy = Box("Enemy", {-3, 1.3f}, {0.8f, 1.6f}, layers::kEnemy);
    coin = Ball("Coin", {1, 0.3f}, 0.2f);  // half sunk into the ground, drawn in front
    // Depth decides which of several overlapping colliders a point query returns, and the smaller
    // z wins.
    coin->transform.localPosition.z = -1;
    // As a dynamic body the coin would be pushed out of the ground it overlaps as soon as the
    // world stepped.
    Body(coin).SetBodyType(BodyType::Static);
    zone = Box("Zone", {3, 2}, {2, 2}, layers::kDefault);
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
  }
  std::string NameAt(Vec2 p, LayerMask mask = kAllLayers) {
    Collider2D* c = world().OverlapPoint(p, mask);
    return c ? c->gameObject().name : "";
  }
  GameObject *ground = nullptr, *enemy = nullptr, *coin = nullptr, *zone = nullptr;
};

struct PointCase {
  Vec2 point;
  LayerMask mask;
  const char* expected;  // "" = nothing there
};

TEST_F(Queries, OverlapPointFindsTheColliderUnderThePointOnTheAskedLayers) {
  const LayerMask ground_ = LayerBit(layers::kGround), enemy_ = LayerBit(layers::kEnemy);
  // The enemy spans x = -3.4 to -2.6 and y = 0.5 to 2.1, and the ground ends at x = 5, so the
  // points lie just inside or just outside an edge.
  const PointCase cases[] = {
      {{1, 0.3f}, kAllLayers, "Coin"},       // nearer the viewer than the ground under it
      {{1, 0.3f}, ground_, "Ground"},
      {{1, 0.3f}, enemy_, ""},
      {{-3, 1.9f}, kAllLayers, "Enemy"},
      {{-3, 1.9f}, ground_ | enemy_, "Enemy"},
      {{-3, 2.2f}, kAllLayers, ""},          // just above the enemy's head
      {{4.9f, 0.4f}, kAllLayers, "Ground"},  // a corner
      {{5.1f, 0.4f}, kAllLayers, ""},
      {{3, 2}, kAllLayers, "Zone"},          // triggers count
      {{0, -5}, kAllLayers, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NameAt(c.point, c.mask), c.expected) << "(" << c.point.x << ", " << c.point.y << ") mask " << c.mask;

  // The list runs from the front to the back, so its first entry is the one OverlapPoint returns.
  const auto all = world().OverlapPointAll({1, 0.3f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[0]->gameObject(), coin);
  EXPECT_EQ(&all[1]->gameObject(), ground);
}

TEST_F(Queries, EqualDepthGivesTheNewestAndDyingObjectsAreLeftOut) {
  // Both boxes lie at z = 0 and contain the point, so only their age can decide.
  GameObject* later = Box("Later", {0, 0.2f}, {0.5f, 0.5f}, layers::kDefault);
  EXPECT_EQ(NameAt({0, 0.2f}), "Later");
  scene().Destroy(later);
  EXPECT_EQ(NameAt({0, 0.2f}), "Ground") << "pending destroy: already gone for queries";
}

TEST_F(Queries, MovedObjectsAreFoundAfterASync) {
  enemy->SetPosition({0, 3, 0});
  // No step runs in this test, so the moved transform reaches the colliders through this call.
  world().SyncTransforms();
  EXPECT_EQ(NameAt({0, 3}), "Enemy");
  EXPECT_EQ(NameAt({-3, 1.3f}), "");
  coin->transform.localScale = {3, 3, 1};  // a pulse on the coin grows its tap target
  world().SyncTransforms();
  // The point is 0.5 from the coin's centre: outside its radius of 0.2, inside the scaled 0.6. The
  // ground is there too, but the coin lies in front.
  EXPECT_EQ(NameAt({1.5f, 0.3f}), "Coin");
}

TEST_F(Queries, RaycastHitsTheNearestColliderOnTheAskedLayers) {
  RaycastHit2D down = world().Raycast({0, 5}, {0, -1}, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(&down.collider->gameObject(), ground);
  EXPECT_NEAR(down.point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(down.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);

  // The ground is 4.5 away, so a reach of 4 ends short of it.
  EXPECT_FALSE(world().Raycast({0, 5}, {0, -1}, 4)) << "out of reach";
  EXPECT_FALSE(world().Raycast({0, 5}, {0, -1}, 10, LayerBit(layers::kEnemy)));

  RaycastHit2D across = world().Raycast({-6, 1.3f}, {5, 0}, 20);  // direction of any length
  ASSERT_TRUE(across);
  EXPECT_EQ(&across.collider->gameObject(), enemy);
  // The enemy's left face is at -3 - 0.4 = -3.4. The length of 5 in the direction must not scale
  // the result.
  EXPECT_NEAR(across.point.x, -3.4f, 1e-4f);

  RaycastHit2D intoZone = world().Raycast({3, 6}, {0, -1}, 10);
  ASSERT_TRUE(intoZone);
  EXPECT_EQ(&intoZone.collider->gameObject(), zone);
  // The last argument leaves triggers out, so the ray passes through the zone and goes on to the
  // ground.
  RaycastHit2D pastZone = world().Raycast({3, 6}, {0, -1}, 10, kAllLayers, false);
  ASSERT_TRUE(pastZone);
  EXPECT_EQ(&pastZone.collider->gameObject(), ground);

  EXPECT_FALSE(world().Raycast({0, 5}, {0, 0}, 10)) << "no direction, no ray";
}

}  // namespace
}  // namespace hs::test
