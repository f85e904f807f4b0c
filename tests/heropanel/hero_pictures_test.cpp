// Offscreen pictures of the hero tab of both armies, the hero detail panel and the rank
// history, written next to the test binary for a look.
#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "hud/hud_fixture.h"
#include "platform/render/screenshot.h"
#include "platform_render/pixels.h"
#include "ui/hero_ui.h"

namespace hs::test {
namespace {

using P = HeroPaths;

class HeroPictures : public HudFixture {
 protected:
  SurfacePtr Shot(const std::string& name) {
    game->RunFor(0.5);  // a panel that just opened has popped in
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
    return SurfacePtr(RenderOffscreen(game->engine()));
  }
  PlayerEntity& Hero(int i) { return *gm().entityManager->GetPlayerEntityByOrder(i); }
  // A few heroes hired and levelled, one with a rank, one that can take its next rank.
  void Army() {
    const int levels[] = {41, 23, 9};
    for (int i = 0; i < 3; ++i) {
      save().SaveData(Hero(i).Key("Unlocked"), 1);
      Hero(i).SetLevel(levels[i]);
    }
    Hero(0).SetRankNumber(2);
    // Enough for the third hero's level and the second's rank, short for the rest.
    gm().SetGold(std::max(Hero(1).GetRankGoldCost(1), Hero(2).GetUpgradeCost()) * 1.5, GameClass::InVillainMode());
    gm().SetGems(1250);
    hud().PressHeroTab();
    Seconds(0.5);
  }
  // Where a widget's centre is drawn.
  Rgba PixelOf(const SDL_Surface* s, const std::string& path) {
    const Engine& e = game->engine();
    const Vec2 c = PlaceWidget(*At(path), e.screenWidth, e.screenHeight)->ScreenCenter();
    return PixelAt(s, static_cast<int>(c.x), static_cast<int>(c.y));
  }
};

TEST_F(HeroPictures, HeroTabDetailPanelAndRankHistory) {
  Army();
  ASSERT_TRUE(Hero(1).CanRankUp());
  ASSERT_FALSE(Hero(2).CanRankUp());
  ASSERT_LT(gm().GetGold(), Hero(1).GetUpgradeCost());
  ASSERT_GE(gm().GetGold(), Hero(2).GetUpgradeCost());
  SurfacePtr good = Shot("hero_tab_good");
  ASSERT_TRUE(good);
  // The rank-up marker is drawn on the portrait of the hero that can take its rank only.
  EXPECT_TRUE(Visible(std::string(P::kPortrait[1]) + "/RankUp"));
  EXPECT_FALSE(Visible(std::string(P::kPortrait[2]) + "/RankUp"));
  const Rgba marker = PixelOf(good.get(), std::string(P::kPortrait[1]) + "/RankUp");
  EXPECT_GT(marker.g, marker.r + 40) << "the green marker";

  ASSERT_TRUE(Press(P::kPortrait[0]));
  Seconds(0.6);
  save().SaveData(Hero(0).Key("AltSkin1Unlocked"), 1);  // a look won, as a reward gives it
  gm().notices.MarkStale(Shown::Heroes);
  Frames(1);
  SurfacePtr detail = Shot("hero_detail");
  ASSERT_TRUE(detail);
  const Rgba next = PixelOf(detail.get(), P::kNextRank), road = PixelOf(good.get(), P::kNextRank);
  EXPECT_NE(next.r + next.g + next.b, road.r + road.g + road.b) << "the panel covers what was below";

  ASSERT_TRUE(Press(P::kRankHistory));
  Shot("dialog_rank_history");
  ASSERT_TRUE(Press(P::kDialogYes));
  Seconds(0.6);
  ASSERT_TRUE(Press(P::kClose));

  gm().SetGems(100);
  gm().ChangeArmyCheat();
  Seconds(2.5);
  if (!ui().IsCoreUIActive()) dialog().ReturnToGame();
  ASSERT_TRUE(GameClass::InVillainMode());
  Army();
  SurfacePtr evil = Shot("hero_tab_evil");
  ASSERT_TRUE(evil);
  const Rgba g = PixelOf(good.get(), std::string(P::kRow[0]) + "/Portrait"),
             e = PixelOf(evil.get(), std::string(P::kRow[0]) + "/Portrait");
  EXPECT_NE(g.r + g.g + g.b, e.r + e.g + e.b) << "each army shows its own hero";
}

}  // namespace
}  // namespace hs::test
