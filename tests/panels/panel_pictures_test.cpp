// Offscreen pictures of the feature panels, written next to the test binary for a look
// (the docs keep copies).
#include "panels_fixture.h"
#include "platform/render/screenshot.h"
#include "progression/perk.h"

namespace hs::test {
namespace {

class PanelPictures : public PanelsFixture {
 protected:
  void Shot(const std::string& name) {
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  void Busy() {
    gm().SetGold(98765432, false);
    gm().SetGems(1250);
    gm().SetEarnedBossPoints(12);
    hud().UpdateDPSText(45678);
  }
};

TEST_F(PanelPictures, PerkOffer) {
  StartAt(48);
  Busy();
  em().DestroyEnemies();
  EnemyEntity* e = em().AddEnemy(5, 0, 0, false, EnemyID::None);
  e->indestructable = false;
  e->SetDead();  // the tower is due
  ASSERT_TRUE(RunUntil([&] { return ui().activeUI == ui().perkUI; }, 30));
  Seconds(1);  // the window has popped in
  ASSERT_TRUE(Visible(panel_paths::kPerk1));
  Shot("perk_offer");
}

}  // namespace
}  // namespace hs::test
