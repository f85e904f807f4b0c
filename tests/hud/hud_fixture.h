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
#include "support/game_fixture.h"
#include "ui/core_ui.h"
#include "ui/hud_scene.h"
#include "ui/ui_manager.h"

namespace hs::test {

class HudFixture : public GameFixture {
 protected:
  void SetUp() override {
    SetLogLevel(spdlog::level::err);
    StartGame();
    Frames(2);
    level().movement = false;  // the army stands still unless a test walks it
  }
  UIManager& ui() { return *gm().uiManager; }
  CoreUI& hud() { return *static_cast<CoreUI*>(ui().coreUI); }
  ConfirmUI& dialog() { return *ui().confirmUI; }
  LevelManager& level() { return *gm().levelManager; }
  Scene& scene() { return game->engine().scene(); }

  GameObject* At(const std::string& path) { return FindWidget(scene(), path); }
  bool Visible(const std::string& path) {
    GameObject* o = At(path);
    return o && o->ActiveInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    GameObject* o = At(path);
    UiText* t = o ? o->GetComponent<UiText>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  bool Press(const std::string& path) { return PressWidget(game->engine(), path); }
  bool DialogShows(NotificationType kind) { return ui().activeUI == ui().confirmUI && dialog().notificationType == kind; }
  void Seconds(double s) { game->RunFor(s); }
};

}  // namespace hs::test
