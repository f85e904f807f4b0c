// Pictures of the comfort options and of busy screens at each text size (tools/docs-pictures
// copies them into docs/comfort), to look at for texts that no longer fit.
#include "comfort/comfort_fixture.h"
#include "platform/render/screenshot.h"

namespace hs::test {
namespace {

class ComfortPictures : public ComfortFixture {
 protected:
  void Shot(const std::string& name) {
    EXPECT_TRUE(SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png"));
  }
};

TEST_F(ComfortPictures, OptionsPanelsAndTabsAtEachTextSize) {
  for (int step = 0; step < ComfortOptions::kTextSizes; ++step) {
    OpenComfort();
    ASSERT_TRUE(Press(SizeButton(step)));
    Seconds(0.5);
    const std::string suffix = "_size" + std::to_string(step + 1);
    Shot("comfort_panel" + suffix);
    ASSERT_TRUE(Press(kComfortClose));
    Seconds(0.5);
    Shot("comfort_options" + suffix);
    ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Core/Heroes"));
    Seconds(0.5);
    Shot("comfort_heroes" + suffix);
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Heroes/Row1/Portrait"));
    Seconds(0.5);
    Shot("comfort_hero_detail" + suffix);
    ASSERT_TRUE(Press("Canvas/PlayerUI/Window/Close"));
    Seconds(0.2);
    ASSERT_TRUE(Press(panel_paths::kSettings));
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"));
    Seconds(0.5);
    Shot("comfort_save_panel" + suffix);
    ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Close"));
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/Statistics"));
    Seconds(0.5);
    Shot("comfort_statistics" + suffix);
    ASSERT_TRUE(Press("Canvas/Statistics/Window/Close"));
    Seconds(0.2);
  }
}

}  // namespace
}  // namespace hs::test
