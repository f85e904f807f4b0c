// A headless game whose interface is read and pressed through widget paths, the way a
// player sees and presses it.
#pragma once
#include <string>

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"
#include "ui/confirm_ui.h"
#include "ui/core_ui.h"
#include "ui/ui_manager.h"

namespace hs::test {

class ScreenFixture : public GameFixture {
 protected:
  UIManager& ui() { return *gm().uiManager; }
  CoreUI& hud() { return *static_cast<CoreUI*>(ui().coreUI); }
  ConfirmUI& dialog() { return *ui().confirmUI; }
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
  bool DialogShows(NotificationType kind) { return ui().activeUI == ui().confirmUI && dialog().notificationType == kind; }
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
  // Opens the army's place `id`, travels there as the map does and waits for the arrival
  // (closing a message shown on arrival, if any).
  void TravelTo(LocationID id, double wait = 2.5) {
    Location* place = level().FindLocationById(id);
    ASSERT_TRUE(place);
    place->UnlockLocation();
    level().Travel(place);
    Seconds(wait);
    ASSERT_EQ(level().activeLocation, place);
    if (!ui().IsCoreUIActive()) dialog().ReturnToGame();
    Frames(1);
  }
};

}  // namespace hs::test
