// Pictures of the road drawn offscreen: each army at several biomes, the frozen look and
// a wipe in progress. Each picture is checked against another of the same moment, and
// written to <build>/tests/pictures/ for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "journey/background.h"
#include "journey/level_manager.h"
#include "journey/transitioner.h"
#include "platform/render/screen_transition.h"
#include "platform/render/screenshot.h"
#include "support/game_fixture.h"
#include "ui/presentation_scene.h"

namespace hs {
namespace {

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(Engine& e) : s(RenderOffscreen(e, 270, 480)) {}
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  uint32_t At(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return v;
  }
  // Mean absolute difference per channel over a band of rows, 0..255.
  double Difference(const Picture& o, int y0, int y1) const {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < s->w; ++x, ++n) {
        const uint32_t a = At(x, y), b = o.At(x, y);
        for (int sh = 0; sh < 24; sh += 8) sum += std::abs(int((a >> sh) & 0xff) - int((b >> sh) & 0xff));
      }
    return sum / (3.0 * static_cast<double>(n));
  }
  void Save(const std::string& name) const {
    const std::filesystem::path dir = std::filesystem::path(HS_TEST_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    SavePng(s, (dir / (name + ".png")).string());
  }
};

class Pictures : public test::GameFixture {
 protected:
  BackgroundManager& bm() { return *gm().backgroundManager; }
  void Walk(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      gm().levelManager->StartMoving();
      game->Frame();
    }
  }
  // The road rebuilt at `distance` metres of the army in play.
  void RoadAt(double distance) {
    gm().SetDistance(distance);
    gm().RaiseRefreshGame();
    Walk(1);
  }
};

TEST_F(Pictures, EachBiomeOfBothArmiesLooksItsOwn) {
  for (int evil = 0; evil < 2; ++evil) {
    StartGame(7);
    if (evil) save().SaveData("VillainMode", 1);
    Frames(1);
    RoadAt(0);
    Picture meadow(game->engine());
    ASSERT_NE(meadow.s, nullptr);
    const std::string army = evil ? "evil" : "good";
    meadow.Save(army + "_meadow");
    for (double d : {160.0, 310.0, 760.0}) {
      RoadAt(d);
      EXPECT_NE(bm().biomeType, BiomeType::Meadow);
      Picture other(game->engine());
      other.Save(army + "_" + std::to_string(static_cast<int>(d)) + "m");
      // The world band above the main screen's panel is drawn from another biome's pieces.
      EXPECT_GT(other.Difference(meadow, 40, 240), 8.0) << army << " at " << d << " m";
    }
  }
}

TEST_F(Pictures, TheFrozenLookCoversTheRoad) {
  StartGame(3);
  Frames(1);
  Walk(2);
  Picture before(game->engine());
  bm().Freeze();
  Picture frozen(game->engine());
  frozen.Save("good_frozen");
  EXPECT_GT(frozen.Difference(before, 40, 240), 3.0);
  bm().Unfreeze();
  Picture after(game->engine());
  EXPECT_LT(after.Difference(before, 0, 480), 0.01);
}

TEST_F(Pictures, AWipeClosesFromItsSideAndOpensAgain) {
  StartGame(3);
  Frames(1);
  Transitioner* t = FindTransitioner(game->engine().scene());
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->transition, nullptr);
  t->color = {1, 1, 1, 1};
  Picture open(game->engine());
  t->Play();
  if (t->effect == 0) GTEST_SKIP() << "a fade was drawn";
  t->transition->mask = "wipe/left";
  t->transition->effect = ScreenTransition::Effect::Wipe;
  for (int i = 0; i < 20 && t->transition->Coverage() < 0.5f; ++i) game->Frame();
  Picture half(game->engine());
  half.Save("wipe_half");
  EXPECT_EQ(half.At(10, 240) & 0xffffff, 0xffffffu);   // the left edge is covered
  EXPECT_NE(half.At(260, 240) & 0xffffff, 0xffffffu);  // the right edge not yet
  for (int i = 0; i < 60 && t->transition->Coverage() < 1; ++i) game->Frame();
  Picture covered(game->engine());
  covered.Save("wipe_covered_hearts");
  EXPECT_EQ(covered.At(260, 20) & 0xffffff, 0xffffffu);
  EXPECT_NE(covered.At(135, 240) & 0xffffff, 0xffffffu) << "the army's picture in the middle";
  for (int i = 0; i < 120; ++i) game->Frame();
  EXPECT_EQ(t->transition->phase(), ScreenTransition::Phase::Idle);
  EXPECT_FALSE(t->IsPlaying());
}

}  // namespace
}  // namespace hs
