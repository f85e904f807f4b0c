// Offscreen pictures of the interface: the main screen of both armies, the travel map
// and dialogs. They are written next to the test binary for a look.
#include "hud_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/ui/image.h"
#include "platform_render/pixels.h"

namespace hs::test {
namespace {

class HudPictures : public HudFixture {
 protected:
  SurfacePtr Shot(const std::string& name) {
    Seconds(0.5);  // a panel that just opened has popped in
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/hud_" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
    return SurfacePtr(RenderOffscreen(game->engine()));
  }
  // The pixel inside the tab area's frame, just below its header.
  static Rgba TabAreaPixel(const SDL_Surface* s) { return PixelAt(s, 30, 600); }
  void Busy() {
    gm().SetGold(98765432, false);
    gm().SetGems(1250);
    gm().SetEarnedBossPoints(12);
    gm().SetDistance(187);
    gm().UpdateTapDamage(45678);
    level().tapReward = 2;
    level().EnterDoubleMode();
    Seconds(1.05);  // the damage readout follows the last second
  }
};

TEST_F(HudPictures, ArmiesHaveTheirOwnFramesAndDialogsCoverTheScreen) {
  Busy();
  save().SaveData("NewPlayerButton", 1);
  hud().PressHeroTab();
  Frames(1);
  SurfacePtr good = Shot("main_good");
  ASSERT_TRUE(good);

  save().SaveData("VillainMode", 1);
  gm().SetGold(4321, true);
  gm().RaiseRefreshGame();
  Frames(1);
  SurfacePtr evil = Shot("main_evil");
  ASSERT_TRUE(evil);
  const Rgba g = TabAreaPixel(good.get()), e = TabAreaPixel(evil.get());
  EXPECT_GT(std::abs(g.r - e.r) + std::abs(g.g - e.g) + std::abs(g.b - e.b), 30) << "the frames follow the army";

  save().SaveData("VillainMode", 0);
  gm().RaiseRefreshGame();
  hud().PressTravelTab();
  Frames(1);
  Shot("travel");

  ui().ShowNotification(NotificationType::SwapArmies);
  SurfacePtr swap = Shot("dialog_swap");
  ASSERT_TRUE(swap);
  auto* backdrop = At("Canvas/ConfirmUI")->GetComponent<UiImage>();
  ASSERT_NE(backdrop, nullptr);
  backdrop->color.a = 0;
  SurfacePtr clear(RenderOffscreen(game->engine()));
  backdrop->color.a = 0.62f;
  const Rgba covered = PixelAt(swap.get(), 270, 40), open = PixelAt(clear.get(), 270, 40);
  EXPECT_LT(covered.r + covered.g + covered.b + 40, open.r + open.g + open.b) << "the backdrop darkens the road";
  ui().ShowNotification(NotificationType::NotEnoughCurrency, CostsType::Gems);
  Shot("dialog_gems");
  ui().ShowNotification(NotificationType::OfflineGold, 123456.0, false);
  Shot("dialog_offline");
  ui().ShowNotification(NotificationType::RefreshPerks);
  Shot("dialog_perks");
}

}  // namespace
}  // namespace hs::test
