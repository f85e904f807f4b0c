/*
 * Keeps the travel map in step with the level manager and turns clicks on places into journeys.
 * TravelUI::UpdatePanel refreshes the shared texts and extras, then the buttons of the army in
 * play; each button looks its place up again and shows it as locked, current or open. A click goes
 * through Travel, which uses the place found by the last refresh.
 */
#include "ui/travel_ui.h"

#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_pulse.h"

namespace hs {

void TravelButton::Start() {
  // The flag keeps a repeated Start from subscribing twice, which would make one click travel
  // twice. Without a button it stays false, so a later Start can still wire it.
  if (wired_ || !locationButton) return;
  wired_ = true;
  locationButton->onClick.Subscribe([this] { Travel(); });
}

void TravelButton::UpdateTravelButton() {
  LevelManager* level = GetLevelManager();
  activeLocation = level ? level->FindLocationById(locationID) : nullptr;
  if (!activeLocation) return;
  if (locationName) locationName->text = activeLocation->locationName;
  auto setActive = [&](bool on) {
    if (locationButton) locationButton->interactable = on;
    if (icon) icon->sprite = on ? activeSprite : inactiveSprite;
  };
  // A locked place returns early: its button is off, the lock shows, and neither the "here" mark
  // nor the pulse remains from an earlier state.
  if (!activeLocation->IsLocationUnlocked()) {
    setActive(false);
    if (lockIcon) lockIcon->SetActive(true);
    if (hereIcon) hereIcon->SetActive(false);
    if (expandable) expandable->SetPulsing(false);
    return;
  }
  if (expandable) expandable->SetPulsing(!activeLocation->IsLocationPressed());
  // The level pointer needs no check here, since a found place implies a level manager. The
  // current place gets the inactive picture and can't be clicked.
  const bool here = level->activeLocation == activeLocation;
  setActive(!here);
  if (hereIcon) hereIcon->SetActive(here);
  if (lockIcon) lockIcon->SetActive(false);
}

void TravelButton::Travel() {
  // Empty until UpdateTravelButton has found the place, so a click before that does nothing.
  if (!activeLocation) return;
  activeLocation->PressLocation();
  if (LevelManager* level = GetLevelManager()) level->Travel(activeLocation);
  UpdateTravelButton();
}

void TravelUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  LevelManager* level = GetLevelManager();
  if (!gm || !level) return;
  const bool seasonal = gm->IsSeasonalEventActive();
  for (GameObject* b : {evilSeasonalBackground, goodSeasonalBackground})
    if (b) b->SetActive(seasonal);
  if (Location* next = level->GetNextLocation()) {
    if (nextLocation) nextLocation->text = "下一个: " + next->locationName;
    if (nextLocationDistance)
      nextLocationDistance->text = FormatNumberN(next->GetLocationDistance(), 0) + " <size=25>米</size>";
  } else {
    if (nextLocation) nextLocation->text = "下一个: 无";
    if (nextLocationDistance) nextLocationDistance->text = "N/A";
  }
  const bool events = gm->CanPlayerPlayEvents();
  for (GameObject* b : {evilEventButton, goodEventButton})
    if (b) b->SetActive(events);
  const bool evil = InVillainMode();
  if (evilMap) evilMap->SetActive(evil);
  if (goodMap) goodMap->SetActive(!evil);
  // Only the visible map's buttons are refreshed; the other army's catch up when the panel updates
  // in that mode.
  for (TravelButton* b : evil ? evilTravelButtons : goodTravelButtons)
    if (b) b->UpdateTravelButton();
}

}  // namespace hs
