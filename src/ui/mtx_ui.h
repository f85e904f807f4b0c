// The bundle screen: one bundle at a time with its rewards, paged with two arrows. Its buy
// button goes through the store-checkout stand-in, whose confirm panel says plainly that
// it is a stand-in and takes no money; an owned bundle reads "已拥有". Closing leads back
// to the game (the perk offer again when the army stands before a tower).
#pragma once
#include <vector>

#include "core/notices.h"
#include "ui/ui_master.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class Expandable;
class IAPItem;

// The widget of one bundle.
class BundleIAP : public Cloneable<BundleIAP, GameClass> {
 public:
  const IAPItem* iapItem = nullptr;
  UiText *title = nullptr, *desc = nullptr, *promotionalText = nullptr, *mtxPrice = nullptr;
  UiButton* mtxButton = nullptr;
  std::vector<GameObject*> rewardIcons;  // icon + amount each
  std::vector<GameObject*> rewardAnchors;

  void UpdatePanel();
  void UpdateRewardIcons();
  bool IsLocked() const;
};

class MTXUI : public Cloneable<MTXUI, UIMaster> {
 public:
  UiText* gemAmount = nullptr;        // the player's gems
  UiText* emptyNote = nullptr;        // the line shown while no bundle is on offer
  UiText* pageText = nullptr;
  Expandable* expandable = nullptr;   // the window's pop-in
  BundleIAP* bundle = nullptr;        // the bundle shown
  GameObject* checkout = nullptr;     // the checkout stand-in's confirm panel
  GameObject* closeButton = nullptr;  // hidden while the checkout is open
  UiText *checkoutTitle = nullptr, *checkoutPrice = nullptr;
  int32_t panelNumber = 0;            // the bundle shown, in catalogue order

  void UpdatePanel() override;
  void Update() override;
  // Moves `modifier` bundles on, wrapping at both ends, and shows that one.
  void ShowBundlePanel(int32_t modifier);
  // The buy button: the checkout's confirm panel.
  void PressBuy();
  void ConfirmPurchase();
  void CancelPurchase();
  // Away from a main road the HUD; on a main road the perk offer when the first enemy in
  // line is a tower, else the HUD.
  void ReturnToGame();

 private:
  const IAPItem* Shown() const;
  StaleWatch watch_;
};

namespace ui_look {
struct Builder;
}
// Builds "Canvas/MTXUI" (Window/Header, Window/Gems, Window/Bundle, Window/Prev, Window/Next,
// Window/Note, Window/Close, Window/Checkout).
MTXUI* BuildMTXUI(ui_look::Builder& b, GameObject* canvas);

}  // namespace hs
