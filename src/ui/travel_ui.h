// The travel map tab: one button per place of each army, the name and distance of the
// next place to open, and the event and seasonal extras.
#pragma once
#include <vector>

#include "journey/location_id.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class HudPulse;

// One place on the map.
class TravelButton : public Cloneable<TravelButton, GameClass> {
 public:
  LocationID locationID = LocationID::None;
  UiText* locationName = nullptr;
  GameObject* lockIcon = nullptr;
  GameObject* hereIcon = nullptr;
  UiImage* icon = nullptr;
  UiButton* locationButton = nullptr;
  HudPulse* expandable = nullptr;
  Location* activeLocation = nullptr;  // the place found for locationID
  // Pictures of an open place that can be travelled to, and of any other.
  std::string activeSprite, inactiveSprite;

  void Start() override;
  void UpdateTravelButton();
  // The click: marks the place visited and travels there.
  void Travel();

 private:
  bool wired_ = false;
};

class TravelUI : public Cloneable<TravelUI, UITab> {
 public:
  GameObject *evilMap = nullptr, *goodMap = nullptr;
  std::vector<TravelButton*> goodTravelButtons, evilTravelButtons;
  UiText *nextLocation = nullptr, *nextLocationDistance = nullptr;
  GameObject *evilSeasonalBackground = nullptr, *goodSeasonalBackground = nullptr;
  GameObject *evilEventButton = nullptr, *goodEventButton = nullptr;

  void UpdatePanel() override;
};

}  // namespace hs
