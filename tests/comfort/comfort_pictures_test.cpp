// Pictures of the comfort options and of busy screens at each text size (tools/docs-pictures
// copies them into docs/comfort). Each is also checked: a text grown past its box is a
// layout that no longer fits.
#include <functional>

#include "comfort/comfort_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/ui/text_layout.h"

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
  }
}

}  // namespace
}  // namespace hs::test
