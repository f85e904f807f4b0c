// The bundle screen. This build sells nothing and has no bundle on offer yet: the screen
// says so and its close button leads back to the game (the perk offer again when the army
// stands before a tower).
#pragma once
#include "ui/ui_master.h"

namespace hs {

class UiText;
class Expandable;

class MTXUI : public Cloneable<MTXUI, UIMaster> {
 public:
  UiText* gemAmount = nullptr;        // the player's gems
  UiText* emptyNote = nullptr;        // the line shown while no bundle is on offer
  Expandable* expandable = nullptr;   // the window's pop-in

  void UpdatePanel() override;
  // Away from a main road the HUD; on a main road the perk offer when the first enemy in
  // line is a tower, else the HUD.
  void ReturnToGame();
};

namespace ui_look {
struct Builder;
}
// Builds "Canvas/MTXUI" (Window/Header, Window/Gems, Window/Note, Window/Close).
MTXUI* BuildMTXUI(ui_look::Builder& b, GameObject* canvas);

}  // namespace hs
