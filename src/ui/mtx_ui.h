// The bundle screen: one bundle at a time with its rewards, paged with two arrows. Its buy
// button goes through the store-checkout stand-in, whose confirm panel says plainly that
// it is a stand-in and takes no money; an owned bundle reads "已拥有". Closing leads back
// to the game (the perk offer again when the army stands before a tower).
//
// The same bundle card shows the weekly event's own bundle in the event-bundle tab and on
// the news panel; their buy buttons open this screen's checkout for that bundle. The
// seasonal bundle is on offer while the build has a seasonal event; the seasonal tab leads
// to it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/notices.h"
#include "platform/engine/math.h"
#include "ui/ui_master.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class Expandable;
class IAPItem;
class Reward;
class UICharacterIcon;
class UIManager;
class CoreUI;

// A bundle reward's line on a card: "800 钻石", an item's or hero's name, a look's name.
std::string BundleRewardLabel(const Reward& reward);

// The widget of one bundle entry (the weekly-event entry shows the running event's bundle).
class BundleIAP : public Cloneable<BundleIAP, GameClass> {
 public:
  const IAPItem* iapItem = nullptr;
  UiText *title = nullptr, *desc = nullptr, *promotionalText = nullptr, *mtxPrice = nullptr;
  UiButton* mtxButton = nullptr;
  std::vector<GameObject*> rewardIcons;    // icon + amount each
  std::vector<GameObject*> rewardAnchors;
  std::vector<UICharacterIcon*> rewardRigs;  // a hero's or look's own rig, per reward
  bool armyInk = true;  // the card sits on an army-themed frame: its lines take that army's ink

  void UpdatePanel();
  void UpdateRewardIcons();
  // The bundle shown is owned.
  bool IsLocked() const;
  // The bundle this card shows now (none while the weekly-event entry stands for none).
  const IAPItem* Shown() const;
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
  int32_t panelNumber = 0;            // the entry shown, among those on offer

  void UpdatePanel() override;
  void Update() override;
  // Moves `modifier` entries on, wrapping at both ends, and shows that one.
  void ShowBundlePanel(int32_t modifier);
  // Shows `entry` when it is on offer (false when it is not).
  bool SelectBundle(const IAPItem* entry);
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

// The event-bundle tab: the running weekly event's own bundle, the time it stays on offer,
// and the way back to the event tab.
class EventInAppUI : public Cloneable<EventInAppUI, UITab> {
 public:
  BundleIAP* bundlePanel = nullptr;
  UiText *eventTitle = nullptr, *timeText = nullptr;
  GameObject* noBundle = nullptr;  // shown while no event bundle is on offer

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override { UpdatePanel(); }
  void UpdatePanel() override;
  void UpdateTime() override;
  void Update() override;

 private:
  StaleWatch watch_;
  int32_t shownSeconds_ = -1;
};

// Opens the bundle screen on `entry` with the checkout stand-in's confirm shown.
void OpenCheckout(const IAPItem* entry);
// Opens the bundle screen, on `entry` when it is on offer.
void OpenBundleScreen(const IAPItem* entry);

namespace bundle_paths {
inline constexpr const char* kMTXWindow = "Canvas/MTXUI/Window";
inline constexpr const char* kEventInAppTab = "Canvas/CoreUI/Main/Tabs/EventInApp";
inline constexpr const char* kEventInAppCard = "Canvas/CoreUI/Main/Tabs/EventInApp/Bundle";
inline constexpr const char* kEventTabBundleButton = "Canvas/CoreUI/Main/Tabs/Event/Bundle";
inline constexpr const char* kNewsBundle = "Canvas/NewsUI/Window/Bundle";
inline constexpr const char* kSeasonalBundleButton = "Canvas/CoreUI/Main/Tabs/Seasonal/Bundle";
}  // namespace bundle_paths

namespace ui_look {
struct Builder;
}
// A bundle card of `size` at `pos` under `parent` (Title, Promo, Rewards/RewardN, Desc,
// Buy/Price); `compact` leaves out the description and uses smaller type.
BundleIAP* BuildBundleCard(ui_look::Builder& b, GameObject* parent, const std::string& name, Vec2 size, Vec2 pos,
                           bool compact, std::function<void(BundleIAP*)> onBuy);
// Builds "Canvas/MTXUI" (Window/Header, Window/Gems, Window/Bundle, Window/Prev, Window/Next,
// Window/Note, Window/Close, Window/Checkout).
MTXUI* BuildMTXUI(ui_look::Builder& b, GameObject* canvas);
// Adds the event-bundle tab and the event tab's way to it, the news panel's bundle card and
// the seasonal tab's way to the seasonal bundle (after the event and seasonal tabs exist).
void AttachBundlePanels(ui_look::Builder& b, CoreUI& hud, GameObject* tabs);

}  // namespace hs
