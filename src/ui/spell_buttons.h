// The HUD's three spell buttons: on the main road each of the army's spells shows with its
// icon once unlocked, casts on a press and shows its cooldown while it cools down; off
// the road they hide. Also points the menu's spell button at the research of the place
// (the spells on the road, the room's lines elsewhere, the home's lines at home).
#pragma once
#include <array>

#include "core/game_class.h"
#include "core/notices.h"

namespace hs {

class CoreUI;
class UiText;
class UiImage;
class UiButton;
class Scene;
class Game;
namespace ui_look {
struct Builder;
}

class SpellButtons : public Cloneable<SpellButtons, GameClass> {
 public:
  CoreUI* hud = nullptr;
  GameObject* group = nullptr;  // the HUD's "Spells" box
  std::array<GameObject*, 3> spell{};
  std::array<UiImage*, 3> spellImage{};
  std::array<UiText*, 3> spellCooldown{};
  std::array<UiButton*, 3> spellButton{};
  UiText* menuCaption = nullptr;  // the menu's spell button caption
  UiButton* menuButton = nullptr;  // the menu's spell button

  void Update() override;
  void OnEnable() override {
    watch_.Reset();
    cooldownWatch_.Reset();
  }
  // Shown by the place and the spells' state.
  void RefreshSpells();
  void RefreshSpellCoolDown();
  void PressSpell(int32_t number);
  void PressMenuButton();

 private:
  StaleWatch watch_, cooldownWatch_;
};

void AttachSpellButtons(Scene& scene, Game& game, ui_look::Builder& b, CoreUI& hud);

}  // namespace hs
