// The perk offer: the panel a tower opens. Two perks of the army in play, each with its
// name, description and icon; taking one sends the tower away and the army walks on. A
// third button asks for a new draw of both offers for gems.
#pragma once
#include <cstdint>
#include <string>

#include "ui/ui_master.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class Perk;
class Expandable;

// One offer of the panel: perk `perkNumber` (1 or 2) of the perk manager.
class PerkButton : public Cloneable<PerkButton, GameClass> {
 public:
  int32_t perkNumber = 1;
  UiText *perkName = nullptr, *perkDesc = nullptr;
  UiImage* perkIcon = nullptr;
  UiButton* button = nullptr;
  GameObject* ownedMark = nullptr;  // shown over an offer the army already owns
  std::string fallbackIcon = "ui/icon/perks";
  Perk* activePerk = nullptr;  // the perk shown now

  // Reads the offer again and shows it; an entry without a perk hides.
  void UpdateButton();
  // Takes the perk for the army in play, unless that army owns it already.
  void PressButton();
};

class PerkUI : public Cloneable<PerkUI, UIMaster> {
 public:
  PerkButton *perk1 = nullptr, *perk2 = nullptr;
  UiButton* refreshButton = nullptr;
  UiText* refreshCost = nullptr;
  GameObject* window = nullptr;      // the framed window that pops in
  Expandable* expandable = nullptr;  // its pop-in
  UiImage* windowFrame = nullptr;    // takes the army's panel picture
  UiImage* headerFrame = nullptr;    // and its header picture
  std::string goodFrame, evilFrame, goodHeader, evilHeader;
  UiText* title = nullptr;

  void ShowMainPanel() override;
  void UpdatePanel() override;
  // The refresh button: the dialog that asks whether to pay for a new draw.
  void PressRefresh();
};

}  // namespace hs
