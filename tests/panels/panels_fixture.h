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
#include "support/game_fixture.h"
#include "ui/core_ui.h"
#include "ui/feature_panels.h"
#include "ui/ui_manager.h"

namespace hs::test {

class PanelsFixture : public GameFixture {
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
  UIManager& ui() { return *gm().uiManager; }
  CoreUI& hud() { return *static_cast<CoreUI*>(ui().coreUI); }
  EntityManager& em() { return *gm().entityManager; }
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
  std::string SpriteAt(const std::string& path) {
    GameObject* o = At(path);
    UiImage* img = o ? o->GetComponent<UiImage>() : nullptr;
    return img ? img->sprite : "<no image at " + path + ">";
  }
  // Shown, and a press on it would fire.
  bool Pressable(const std::string& path) {
    GameObject* o = At(path);
    UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
    return b && o->ActiveInHierarchy() && b->interactable;
  }
  bool Press(const std::string& path) { return PressWidget(game->engine(), path); }
  bool DialogShows(NotificationType kind) {
    return ui().activeUI == ui().confirmUI && ui().confirmUI->notificationType == kind;
  }
  void Seconds(double s) { game->RunFor(s); }
  // Runs up to `limit` seconds of play until `done` holds; true when it did.
  template <class Done>
  bool RunUntil(Done done, double limit) {
    for (double t = 0; t < limit; t += 0.1) {
      if (done()) return true;
      Seconds(0.1);
    }
    return done();
  }
};

}  // namespace hs::test
