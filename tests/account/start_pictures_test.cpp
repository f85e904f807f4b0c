// The three start screens drawn offscreen, looked at where a player would look. With
// HS_PICTURES_DIR set, the pictures are kept there (docs/start uses them).
#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/render/screenshot.h"
#include "start_fixture.h"

namespace hs::test {
namespace {

using namespace start_paths;

// Renders the game's screens to a 540 by 960 surface and samples its pixels. Draw replaces the
// shared picture, which At, CentreOf and BrightestIn then read, so a Draw has to come before any
// of them. The one test walks from the privacy panel to the loading text and takes a picture at
// each stop.
struct Rgb {
  int r, g, b;
};

class StartPictures : public StartFixture {
 protected:
  SDL_Surface* shot = nullptr;
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    StartFixture::TearDown();
  }
  // The fixture owns the surface: each call frees the one before, and TearDown frees the last.
  void Draw(const char* name) {
    if (shot) SDL_FreeSurface(shot);
    shot = RenderOffscreen(game->engine(), 540, 960);
    ASSERT_NE(shot, nullptr);
    if (const char* d = std::getenv("HS_PICTURES_DIR"); d && *d) SavePng(shot, std::string(d) + "/" + name + ".png");
  }
  Rgb At(int x, int y) const {
    // The pitch counts bytes, so the row is found through a byte pointer first; x then steps over
    // whole 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b;
    SDL_GetRGB(p, shot->format, &r, &g, &b);
    return {r, g, b};
  }
  Rgb CentreOf(const std::string& path) {
    const auto at = PlaceWidget(*FindWidget(scene(), path), 540, 960);
    const Vec2 c = at->ScreenCenter();
    return At(static_cast<int>(c.x), static_cast<int>(c.y));
  }
  // The brightest pixel inside a widget's box.
  int BrightestIn(const std::string& path) {
    const RectF box = PlaceWidget(*FindWidget(scene(), path), 540, 960)->ScreenBounds();
    int best = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
        const Rgb p = At(x, y);
        best = std::max(best, (p.r + p.g + p.b) / 3);
      }
    return best;
  }
};

// Green has to lead both other channels by more than 20, so 60,140,70 passes and an even grey
// fails.
bool Greenish(Rgb p) { return p.g > p.r + 20 && p.g > p.b + 20; }

TEST_F(StartPictures, FirstScreenStartScreenAndLoadingAreDrawn) {
  Open();
  game->RunFor(0.2);
  Draw("first_screen");
  EXPECT_TRUE(Greenish(CentreOf(kAgree)));

  ASSERT_TRUE(Press(kAgree));
  ASSERT_TRUE(Until([&] { return Visible(kStart); }));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(Press(kUpload));
  ASSERT_TRUE(Settled());
  game->RunFor(0.5);
  Draw("start_screen");
  EXPECT_TRUE(Greenish(CentreOf(kStart)));
  EXPECT_GT(BrightestIn(kUserName), 200);  // the player's name is written

  ASSERT_TRUE(Press(kStart));
  // Short enough that the load scene is still showing when the picture is taken.
  game->RunFor(0.35);
  Draw("loading");
  EXPECT_GT(BrightestIn(kLoadingText), 200);
}

}  // namespace
}  // namespace hs::test
