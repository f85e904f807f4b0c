// The one modal dialog: it is shown for one notification kind with at most one stored
// argument, lays itself out from the kind, runs the kind's operation from its buttons and
// returns to the panel that was active before it opened.
#pragma once
#include <string>

#include "ui/notification_type.h"
#include "ui/ui_master.h"

namespace hs {

class UICharacterIcon;

class PlayerEntity;
class Research;
class Reward;
class Item;
struct TabCode;
class UiText;
class UiImage;
class UiButton;

class ConfirmUI : public Cloneable<ConfirmUI, UIMaster> {
 public:
  // Stored arguments, written by the screen manager just before the dialog opens.
  double storedValue = 0;
  bool storedBool = false;
  PlayerEntity* storedPlayerEntity = nullptr;  // cleared once its object is gone (ForgetGoneHero)
  Location* storedLocation = nullptr;
  Research* storedResearch = nullptr;
  const Reward* storedReward = nullptr;
  Item* storedItem = nullptr;
  int32_t storedCostType = 0;
  const TabCode* storedCode = nullptr;  // the gift code of ClaimCode

  NotificationType notificationType = NotificationType::None;
  UIMaster* lastUI = nullptr;  // the panel to return to

  // --- Widgets (built by AttachHud; each may be null). ---
  GameObject *goodPositiveSayings = nullptr, *evilPositiveSayings = nullptr;
  GameObject *goodNegativeSayings = nullptr, *evilNegativeSayings = nullptr;
  GameObject* characterIcon = nullptr;  // the adviser portrait
  UiImage* characterIconImage = nullptr;
  UICharacterIcon* adviserRig = nullptr;  // the adviser's rig in the portrait (the genie, the devil, the quest giver)
  UICharacterIcon* coreRig = nullptr;     // the core panel's character (coreCharacterIcon's rig)
  GameObject* currencyHolder = nullptr;
  UiImage* currencyIcon = nullptr;
  UiText* currencyAmount = nullptr;
  GameObject* costPanel = nullptr;
  UiImage* costBacker = nullptr;
  UiImage* costIcon = nullptr;
  UiText* costAmount = nullptr;
  GameObject* costAmountAnchor = nullptr;
  UiText* confirm = nullptr;
  GameObject* confirmAnchor = nullptr;
  UiButton *yesButton = nullptr, *noButton = nullptr, *swapButton = nullptr, *doubleButton = nullptr;
  GameObject* yesButtonAnchor = nullptr;
  GameObject* rankPanel = nullptr;
  UiText *rankTitle = nullptr, *rankDesc = nullptr;
  GameObject* corePanel = nullptr;
  UiText *coreName = nullptr, *coreDesc = nullptr, *coreStat1 = nullptr, *coreStat2 = nullptr;
  GameObject *coreCharacterIcon = nullptr, *coreIcon = nullptr;
  GameObject *coreCharacterIcon2 = nullptr, *coreIcon2 = nullptr;
  GameObject *coreCharacterIcon3 = nullptr, *coreIcon3 = nullptr;
  GameObject* generalPanel = nullptr;
  UiText* generalDesc = nullptr;
  // Pictures: the adviser of each army, the currency icons and the cost backings.
  std::string genieSprite, devilSprite, coinSprite, gemSprite, heartSprite, skullSprite;
  std::string coinBackerSprite, gemBackerSprite;
  std::string creditsDeveloper = "Hearts & Skulls team";
  std::string creditsStudio1 = "Road Art Studio", creditsStudio2 = "Pixel Forge";

  // What the last layout decided (read by tests and the drawing).
  CostsType shownCost = CostsType::None;
  CostsType shownReadout = CostsType::None;
  double shownCostAmount = 0;

  void Initialize(NotificationType newNotificationType) {
    notificationType = newNotificationType;
    UpdatePanel();
  }
  void UpdatePanel() override;
  void PressYesButton();
  void PressNoButton() { ReturnToGame(); }
  // The swap button and the double button share this handler; the kind decides.
  void PressCheatbutton();
  // Closes the dialog and goes back to the panel it was opened from.
  void ReturnToGame();
  void ForgetGoneHero();

  void Start() override;
  void UpdateCostPanel(double costAmountDouble, CostsType costType);
  void UpdateButtons(bool showNoButton, bool showSwapButton, bool showDoubleButton, CostsType costType);
  void SetSayings(bool negativeSayings);

 private:
  void ShowReadout(CostsType currency);
  // After a swap: a fresh army's primary hero runs its unlock checks; the tab refreshes.
  void AfterSwap();
  std::string CostIcon(CostsType currency) const;
  bool wired_ = false;
};

}  // namespace hs
