// A headless game with the real interface, its feature panels pressed through their
// widget paths the way a finger presses them.
#pragma once
#include <filesystem>
#include <string>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "support/screen_fixture.h"
#include "ui/core_ui.h"
#include "ui/feature_panels.h"
#include "ui/ui_manager.h"

namespace hs::test {

class PanelsFixture : public ScreenFixture {
 protected:
  void SetUp() override { SetLogLevel(spdlog::level::err); }

  // A game whose army in play (Evil when `evil`) has walked `distance` metres.
  // Each start begins from an empty save.
  void StartAt(double distance, bool evil = false) {
    CloseGame();
    std::filesystem::remove(SavePath());
    StartGame();
    save().SaveData("VillainMode", evil ? 1 : 0);
    save().SaveData("BossMode", 0);
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    game->store().Flush();
    StartGame();
    Frames(2);
  }
};

}  // namespace hs::test
