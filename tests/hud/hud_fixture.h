// A headless game with the real interface attached, pressed the way a player presses.
#pragma once
#include <string>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "support/screen_fixture.h"
#include "ui/core_ui.h"
#include "ui/hud_scene.h"
#include "ui/ui_manager.h"

namespace hs::test {

class HudFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    SetLogLevel(spdlog::level::err);
    StartGame();
    Frames(2);
    level().movement = false;  // the army stands still unless a test walks it
  }
};

}  // namespace hs::test
