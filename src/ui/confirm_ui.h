// The one modal dialog: it is shown for one notification kind with at most one stored
// argument, and returns to the panel that was active before it opened.
#pragma once
#include "ui/notification_type.h"
#include "ui/ui_master.h"

namespace hs {

class PlayerEntity;
class Research;
class Reward;
class Item;

class ConfirmUI : public Cloneable<ConfirmUI, UIMaster> {
 public:
  // Stored arguments, written by the screen manager just before the dialog opens.
  double storedValue = 0;
  bool storedBool = false;
  PlayerEntity* storedPlayerEntity = nullptr;
  Location* storedLocation = nullptr;
  Research* storedResearch = nullptr;
  const Reward* storedReward = nullptr;
  Item* storedItem = nullptr;
  int32_t storedCostType = 0;

  NotificationType notificationType = NotificationType::None;
  UIMaster* lastUI = nullptr;  // the panel to return to

  void Initialize(NotificationType newNotificationType) {
    notificationType = newNotificationType;
    UpdatePanel();
  }
  // Closes the dialog and goes back to the panel it was opened from.
  void ReturnToGame();
};

}  // namespace hs
