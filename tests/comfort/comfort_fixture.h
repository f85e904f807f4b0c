// A headless game on an empty save at the start of the road, its options pressed the way a
// finger presses them.
#pragma once
#include <string>

#include "panels/panels_fixture.h"
#include "ui/comfort_options.h"
#include "ui/feature_panels.h"
#include "ui/keyboard_shortcuts.h"

namespace hs::test {

inline constexpr const char* kComfortOpen = "Canvas/CoreUI/Main/Tabs/Options/Comfort";
inline constexpr const char* kComfort = "Canvas/Comfort";
inline constexpr const char* kComfortWindow = "Canvas/Comfort/Window";
inline constexpr const char* kKeyboardSwitch = "Canvas/Comfort/Window/Keyboard/Switch";
inline constexpr const char* kMotionSwitch = "Canvas/Comfort/Window/Motion/Switch";
inline constexpr const char* kNotationSwitch = "Canvas/Comfort/Window/Notation/Switch";
inline constexpr const char* kComfortClose = "Canvas/Comfort/Window/Close";
inline std::string SizeButton(int step) { return "Canvas/Comfort/Window/TextSize/Size" + std::to_string(step + 1); }

class ComfortFixture : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    StartAt(20);
    level().movement = false;
  }
  void OpenComfort() {
    ASSERT_TRUE(Press(panel_paths::kSettings));
    Frames(2);
    ASSERT_TRUE(Press(kComfortOpen));
    Frames(2);
    ASSERT_TRUE(Visible(kComfort));
  }
  // A key through the same path the window takes, then a frame to show what it did.
  bool Key(hs::Key key) {
    const bool pressed = PressShortcut(*game, key);
    Frames(1);
    return pressed;
  }
  ComfortOptions Saved() { return ComfortOptions::Read(game->store()); }
};

}  // namespace hs::test
