// The road's scenery: biome choice, the strip of pieces, blend pieces at a biome
// boundary, rebuilds, the frozen look and the sky fade.
#include <gtest/gtest.h>

#include <cmath>

#include "journey/background.h"
#include "journey/level_manager.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/engine/engine.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

// Checks the road's scenery from the choice of a biome to the pieces, sky, clouds and touch rings
// in a running game. The choice is tested on small lists built here, with a single piece name per
// biome, and on the real art catalogue. The other tests start the whole game and read the
// background manager's lists after rebuilding the road, adding pieces or running frames. Walking
// loops call StartMoving before each frame so that the army keeps moving. A destroyed object can
// still be found until its frame ends, so the counts of live objects leave such ones out.
Biome B(BiomeType t, double d) {
  Biome b;
  b.biomeType = t;
  b.backgroundDistance = d;
  b.backgrounds = {"p"};
  return b;
}

TEST(BiomeChoice, GreatestDistanceNotAboveTheArmysWithTiesToTheLaterOne) {
  // Desert and Snow both start at 150, so Snow at exactly 150 shows that the later entry wins a
  // tie.
  const std::vector<Biome> biomes = {B(BiomeType::Meadow, 0), B(BiomeType::Desert, 150), B(BiomeType::Snow, 150),
                                     B(BiomeType::Forest, 300)};
  struct Case {
    double distance;
    BiomeType want;
  } cases[] = {{0, BiomeType::Meadow},   {149.9, BiomeType::Meadow}, {150, BiomeType::Snow},
               {299, BiomeType::Snow},   {300, BiomeType::Forest},   {1e9, BiomeType::Forest}};
  for (const Case& c : cases) {
    const Biome* b = ChooseBiome(biomes, c.distance);
    ASSERT_NE(b, nullptr) << c.distance;
    EXPECT_EQ(b->biomeType, c.want) << c.distance;
  }
  // The only biome starts at 10, beyond the army's 5, so there is nothing to choose and the result
  // is null.
  EXPECT_EQ(ChooseBiome({B(BiomeType::Desert, 10)}, 5), nullptr);
}

TEST(BiomeChoice, TheArtCatalogueGivesEachArmySixBiomesFromDistanceZero) {
  const BiomeSet set = LoadBiomeSet(std::filesystem::path(HS_DATA_DIR) / "art" / "catalogue.json");
  ASSERT_EQ(set.good.size(), 6u);
  ASSERT_EQ(set.evil.size(), 6u);
  EXPECT_EQ(ChooseBiome(set.good, 0)->biomeType, BiomeType::Meadow);
  EXPECT_EQ(ChooseBiome(set.evil, 0)->biomeType, BiomeType::Meadow);
  EXPECT_FALSE(set.PlaceBackground("GoodHome").empty());
  // A catalogue that can't be read gives an empty set rather than an exception.
  EXPECT_TRUE(LoadBiomeSet("/nonexistent/catalogue.json").good.empty());
}

class Scenery : public test::GameFixture {
 protected:
  BackgroundManager& bm() { return *gm().backgroundManager; }
  std::vector<float> PieceXs() {
    std::vector<float> xs;
    for (GameObject* o : bm().activeBackgrounds) xs.push_back(o->transform.localPosition.x);
    return xs;
  }
  // Live pieces in the scene (destroyed ones go at the end of the frame).
  size_t LivePieces() {
    size_t n = 0;
    for (Background* b : game->engine().scene().FindComponents<Background>())
      if (!b->gameObject().IsDestroyed()) ++n;
    return n;
  }
};

TEST_F(Scenery, TheRoadStartsWithThreePiecesAndCloudsAndRebuildsKeepThree) {
  StartGame();
  Frames(2);
  ASSERT_NE(gm().backgroundManager, nullptr);
  EXPECT_EQ(bm().biomeType, BiomeType::Meadow);
  ASSERT_EQ(bm().activeBackgrounds.size(), 3u);
  EXPECT_GE(bm().clouds.size(), 1u);
  // Two rebuilds with no frame between them: the second must also clear away the pieces the first
  // has just laid.
  gm().RaiseRefreshGame();
  gm().RaiseRefreshGame();
  Frames(1);
  EXPECT_EQ(bm().activeBackgrounds.size(), 3u);
  // activeBackgrounds alone would not show a piece that was dropped from the list but left in the
  // scene, so the scene is counted too.
  EXPECT_EQ(LivePieces(), 3u);
  const auto xs = PieceXs();
  // Laid at -15, -5, 5 and scrolled left by at most a frame's walk since.
  EXPECT_NEAR(xs[0], -15, 0.2);
  EXPECT_FLOAT_EQ(xs[1] - xs[0], 10);
  EXPECT_FLOAT_EQ(xs[2] - xs[1], 10);
  EXPECT_FLOAT_EQ(bm().activeBackgrounds[0]->transform.localPosition.y, -0.5f);
}

TEST_F(Scenery, TheEvilRoadIsLaidLeftwardAndScrollsRight) {
  StartGame();
  save().SaveData("VillainMode", 1);
  Frames(1);  // the first frame sets the Evil army's road up
  ASSERT_TRUE(bm().IsMainLocation());
  // No frame runs between this rebuild and the reading of the positions, so they are exactly as
  // laid and need no allowance for scrolling.
  gm().RaiseRefreshGame();
  const auto xs = PieceXs();
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_FLOAT_EQ(xs[1], -10);
  EXPECT_FLOAT_EQ(xs[2], -20);
  for (int i = 0; i < 60; ++i) {
    gm().levelManager->StartMoving();
    game->Frame();
  }
  ASSERT_TRUE(gm().levelManager->IsMoving());
  // The first piece was laid at 0, so a positive x after a second of walking shows the scroll to
  // the right.
  EXPECT_GT(bm().activeBackgrounds[0]->transform.localPosition.x, 0);
}

TEST_F(Scenery, WalkingRecyclesPiecesTenUnitsApart) {
  StartGame();
  Frames(1);
  LevelManager& level = *gm().levelManager;
  level.StartMoving();
  ASSERT_TRUE(level.IsMoving()) << "the army should walk on the main road";
  // Kept only to be compared later. The piece may be destroyed by then, so it must not be read
  // through this pointer.
  const GameObject* firstBefore = bm().activeBackgrounds.front();
  // 12 seconds at a speed of at least 1 carry the first piece past -25.
  for (int i = 0; i < 12 * 60; ++i) {
    level.StartMoving();
    game->Frame();
  }
  EXPECT_NE(bm().activeBackgrounds.front(), firstBefore);
  ASSERT_EQ(bm().activeBackgrounds.size(), 3u);
  EXPECT_EQ(LivePieces(), 3u);
  const auto xs = PieceXs();
  // A piece may step slightly past -25 in the frame that recycles it, hence the extra 0.1.
  EXPECT_GE(xs[0], -25.1f);
  EXPECT_FLOAT_EQ(xs[1] - xs[0], 10);
  EXPECT_FLOAT_EQ(xs[2] - xs[1], 10);
}

TEST_F(Scenery, ABiomeBoundaryInsertsOneBlendPieceThenTheNewBiome) {
  StartGame();
  Frames(1);
  gm().SetGoodDistance(150);
  // Asked before a piece is added, because AddBackground itself switches biomeType. Its first call
  // past the boundary returns the blend piece, and the calls after it return ordinary pieces of
  // the new biome.
  ASSERT_TRUE(bm().CheckStartNewBiome());
  GameObject* blend = bm().AddBackground(15);
  ASSERT_NE(blend, nullptr);
  EXPECT_TRUE(blend->GetComponent<Background>()->connector);
  EXPECT_EQ(bm().biomeType, BiomeType::Desert);
  EXPECT_EQ(blend->GetComponent<SpriteRenderer>()->sprite, "scenery/good/desert/blend");
  for (int i = 0; i < 3; ++i) {
    GameObject* next = bm().AddBackground(25.0f + 10 * i);
    EXPECT_FALSE(next->GetComponent<Background>()->connector);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with this prefix; the number of the piece is left open.
    EXPECT_EQ(next->GetComponent<SpriteRenderer>()->sprite.rfind("scenery/good/desert/piece_", 0), 0u);
  }
}

TEST_F(Scenery, APassingBlendPieceFadesTheSkyToTheNewBiome) {
  StartGame();
  Frames(1);
  LevelManager& level = *gm().levelManager;
  gm().SetGoodDistance(150);
  GameObject* blend = bm().AddBackground(0);
  ASSERT_NE(blend, nullptr);
  // Make the blend piece the first one, just right of the line at -5.
  std::erase(bm().activeBackgrounds, blend);
  bm().activeBackgrounds.insert(bm().activeBackgrounds.begin(), blend);
  // Placed exactly on the line, so a single frame of scrolling to the left carries it across and
  // starts the fade.
  blend->transform.localPosition.x = -5.0f;
  level.StartMoving();
  game->Frame();
  ASSERT_GT(bm().startTime, 0);
  EXPECT_EQ(bm().skyType, BiomeType::Desert);
  // The new sky goes on the renderer behind, while the old one in front fades out and uncovers it.
  EXPECT_EQ(bm().skyBackground->sprite, "scenery/good/desert/sky");
  for (int i = 0; i < 60; ++i) {
    level.StartMoving();
    game->Frame();
  }
  EXPECT_LT(bm().sky->color.a, 1.0f);
  EXPECT_GT(bm().sky->color.a, 0.0f);
  // Enough time for the fade to end. The front sky then takes over the new sprite at full alpha,
  // ready for another fade, and startTime falls back to 0 or below.
  for (int i = 0; i < 3 * 60; ++i) game->Frame();
  EXPECT_LE(bm().startTime, 0);
  EXPECT_EQ(bm().sky->sprite, "scenery/good/desert/sky");
  EXPECT_FLOAT_EQ(bm().sky->color.a, 1.0f);
}

TEST_F(Scenery, FreezingShowsOverlaysOnOldAndNewPiecesUntilTheNextRebuild) {
  StartGame();
  Frames(1);
  bm().Freeze();
  // Added after Freeze, so its overlay has to come from the frozen state and not from the pass
  // over the existing pieces.
  GameObject* added = bm().AddBackground(15);
  for (GameObject* o : bm().activeBackgrounds)
    EXPECT_TRUE(o->GetComponent<Background>()->frozenBackground->activeSelf());
  EXPECT_TRUE(added->GetComponent<Background>()->frozenBackground->activeSelf());
  gm().RaiseRefreshGame();
  // The rebuild clears the flag and lays its new pieces within the call, so no frame is needed
  // before checking.
  EXPECT_FALSE(bm().frozen);
  for (GameObject* o : bm().activeBackgrounds)
    EXPECT_FALSE(o->GetComponent<Background>()->frozenBackground->activeSelf());
}

TEST_F(Scenery, CloudsArriveEveryFewSecondsAndDriftOff) {
  StartGame();
  Frames(1);
  // A copy, since the manager's own list changes as clouds come and go. It tells a cloud that
  // arrived from those laid at the start.
  const std::vector<GameObject*> before = bm().clouds;
  Frames(5 * 60);  // at least one arrival (every 2 to 4 s)
  ASSERT_FALSE(bm().clouds.empty());
  GameObject* c = bm().clouds.back();
  EXPECT_EQ(std::find(before.begin(), before.end(), c), before.end()) << "no cloud arrived";
  const float x0 = c->transform.localPosition.x;
  game->Frame();
  EXPECT_LT(c->transform.localPosition.x, x0);  // drifting left for the Good army
  // Moved to just short of -25 to save waiting for the drift. Half a second carries it over the
  // edge, after which the pointer is only looked up in the list and not read.
  c->transform.localPosition.x = -24.99f;
  Frames(30);
  EXPECT_EQ(std::find(bm().clouds.begin(), bm().clouds.end(), c), bm().clouds.end());
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

class Touch : public test::GameFixture {};

TEST_F(Touch, ATapOnTheRoadLeavesARingThatGoesAway) {
  StartGame();
  Frames(1);
  Engine& e = game->engine();
  // Counts the rings that are not already marked as destroyed.
  auto live = [&] {
    size_t n = 0;
    for (FingerTouchAnim* a : e.scene().FindComponents<FingerTouchAnim>())
      if (!a->gameObject().IsDestroyed()) ++n;
    return n;
  };
  // The middle of a 540 x 960 screen, which is why the ring is later expected at the camera's x.
  e.pointer().Press({270, 480});
  game->Frame();
  e.pointer().Release({270, 480});
  game->Frame();
  EXPECT_EQ(live(), 0u) << "no frame is drawn: no ring";
  e.SetDrawsFrames(true);
  e.pointer().Press({270, 480});
  game->Frame();
  e.pointer().Release({270, 480});
  // The ring comes with the press: no frame has run since the release.
  ASSERT_EQ(live(), 1u);
  FingerTouchAnim* anim = e.scene().FindComponents<FingerTouchAnim>().front();
  ASSERT_EQ(anim->particleSystems.size(), 2u);
  EXPECT_GT(anim->particleSystems[1]->GetComponent<ParticleSystem>()->ParticleCount(), 0u);
  // At the touched world point: the centre of the screen is the camera's position.
  const Vec3 cam = Camera::Main(e.scene())->gameObject().Position();
  EXPECT_NEAR(anim->gameObject().Position().x, cam.x, 0.05);
  Frames(60);
  EXPECT_EQ(live(), 0u);
}

}  // namespace
}  // namespace hs
