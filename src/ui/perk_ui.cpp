/*
 * Shows the two perk offers and passes the player's choice on to the perk code. UpdatePanel
 * dresses the window for the army in play, then has each button read its own offer from the perk
 * manager. The offers live in that manager; a button keeps just a pointer to the perk it last
 * showed.
 */
#include "ui/perk_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/perk.h"
#include "ui/effects.h"
#include "ui/panel_art.h"
#include "ui/ui_manager.h"

namespace hs {

void PerkButton::UpdateButton() {
  PerkManager* perks = GetPerkManager();
  activePerk = perks ? perks->GetPerk(perkNumber) : nullptr;
  gameObject().SetActive(activePerk != nullptr);
  if (!activePerk) return;
  if (perkName) perkName->text = activePerk->perkName;
  if (perkDesc) perkDesc->text = activePerk->GetDesc();
  if (perkIcon) perkIcon->sprite = PanelPictureOr(activePerk->perkIcon, fallbackIcon);
  // Ownership is asked for the army in play, so the same perk can be marked for one army and open
  // to the other.
  const bool owned = activePerk->IsUnlocked(InVillainMode());
  if (ownedMark) ownedMark->SetActive(owned);
  if (button) button->interactable = !owned;
}

void PerkButton::PressButton() {
  // A press before the first update finds no perk, so the offer is read now.
  if (!activePerk) UpdateButton();
  if (!activePerk) return;
  const bool evil = InVillainMode();
  // Asked again because the button's state dates from its last update.
  if (activePerk->IsUnlocked(evil)) return;
  // Taking it clears the offers, sends the tower away, walks on and shows the main screen.
  activePerk->Unlock(evil);
}

void PerkUI::ShowMainPanel() {
  UIMaster::ShowMainPanel();
  // The window pops in from half its size.
  if (window && expandable) {
    window->transform.localScale = {0.5f, 0.5f, 0.5f};
    expandable->Expand();
  }
}

void PerkUI::UpdatePanel() {
  const bool evil = InVillainMode();
  if (windowFrame) windowFrame->sprite = evil ? evilFrame : goodFrame;
  if (headerFrame) headerFrame->sprite = evil ? evilHeader : goodHeader;
  if (title) title->text = evil ? "<color=#FFE2D0FF>邪恶的恩赐</color>" : "<color=#FFE9A0FF>英雄的祝福</color>";
  for (PerkButton* b : {perk1, perk2})
    if (b) b->UpdateButton();
  if (refreshCost) refreshCost->text = std::to_string(PerkManager::kRefreshCost);
}

void PerkUI::PressRefresh() {
  if (PerkManager* perks = GetPerkManager()) perks->StartRefresh();
}

}  // namespace hs
