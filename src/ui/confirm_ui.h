// The one modal dialog: it is shown for one notification kind with at most one stored
// argument, and returns to the panel that was active before it opened.
#pragma once
#include "ui/notification_type.h"
#include "ui/ui_master.h"

namespace hs {

// The currencies of the game, as the dialogs and prices name them.
enum class CostsType : int32_t {
  None = 0, Gold = 1, Gems = 2, BossPoints = 3, Wins = 4, Steps = 5, EventTokens = 6,
  SeasonalCurrency = 7, Chests = 8, ChestCount = 9,
};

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
