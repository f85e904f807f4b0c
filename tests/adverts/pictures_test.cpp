// Offscreen pictures of the advert and publisher screens, written next to the test binary
// (and kept in docs/adverts): the video, the bundle screen, the code tab, the VIP card and
// the clock-error panel. Each covers the road as a modal screen should.
#include "adverts_fixture.h"
#include "platform/render/screenshot.h"
#include "platform_render/pixels.h"

namespace hs::test {
namespace {

class AdvertPictures : public AdvertsFixture {
 protected:
  SurfacePtr Shot(const std::string& name) {
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/adverts_" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
    return SurfacePtr(RenderOffscreen(game->engine()));
  }
  // The share of the screen's middle (a grid of points) that looks different from the bare road.
  static double Covered(const SDL_Surface* s, const SDL_Surface* road) {
    int changed = 0, all = 0;
    for (int y = 250; y < 700; y += 15)
      for (int x = 60; x < 480; x += 15) {
        const Rgba p = PixelAt(s, x, y), q = PixelAt(road, x, y);
        changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        ++all;
      }
    return static_cast<double>(changed) / all;
  }
};

TEST_F(AdvertPictures, ModalScreensCoverTheRoad) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  gm().SetGems(1250);
  SurfacePtr road = Shot("road");
  ASSERT_TRUE(road);

  adverts().WatchVidForGoldBoost();
  Frames(1);
  Press("Canvas/ConfirmUI/Window/Yes");
  Seconds(3);
  SurfacePtr video = Shot("video");
  EXPECT_GT(Covered(video.get(), road.get()), 0.5) << "the video covers the screen";
  Press("Canvas/AdvertVideo/Close");
  Frames(2);

  Press("Canvas/CoreUI/Top/GemButton");
  Frames(30);
  SurfacePtr bundles = Shot("bundles");
  EXPECT_GT(Covered(bundles.get(), road.get()), 0.5);
  Press("Canvas/MTXUI/Window/Close");
  Frames(30);

  Press("Canvas/CoreUI/Top/Settings");
  Frames(1);
  Press("Canvas/CoreUI/Main/Tabs/Options/Codes");
  Frames(30);
  Shot("code_wheels");
  Press("Canvas/CoreUI/Main/Header/NextPage");
  Frames(2);
  Shot("code_gift");

  OffLineReward::instance->GrantVipCard();
  Frames(2);
  SurfacePtr vip = Shot("vip_card");
  EXPECT_GT(Covered(vip.get(), road.get()), 0.5);
  Press("Canvas/VipCard/Window/Ok");
  Frames(2);

  OffLineReward::instance->time_wrong_shown = true;
  gm().notices.MarkStale(Shown::Adverts);
  Frames(2);
  SurfacePtr clock = Shot("clock_error");
  EXPECT_GT(Covered(clock.get(), road.get()), 0.5);
}

}  // namespace
}  // namespace hs::test
