// The hero tab of the main screen: three heroes a page, each on a row with its portrait,
// name, level, damage, price and a buy button that buys one level per press, or level
// after level while held. The portrait opens the hero's detail panel.
#pragma once
#include <array>
#include <string>

#include "platform/engine/event.h"
#include "ui/ui_tab.h"

namespace hs {

class PlayerEntity;
class UICharacterIcon;
class UiText;
class UiImage;
class UiButton;
class HudPulse;
namespace ui_look {
struct Builder;
}

// Where the hero tab's and the hero panel's controls stand, for the autoplayer and the
// tests to press (PressWidget) or hold (the pointer at the widget's centre).
struct HeroPaths {
  static constexpr const char* kHeroTab = "Canvas/CoreUI/Menu/Core/Heroes";
  static constexpr const char* kPrevPage = "Canvas/CoreUI/Main/Header/PrevPage";
  static constexpr const char* kNextPage = "Canvas/CoreUI/Main/Header/NextPage";
  static constexpr const char* kTab = "Canvas/CoreUI/Main/Tabs/Heroes";
  static constexpr std::array<const char*, 3> kRow = {"Canvas/CoreUI/Main/Tabs/Heroes/Row1",
                                                      "Canvas/CoreUI/Main/Tabs/Heroes/Row2",
                                                      "Canvas/CoreUI/Main/Tabs/Heroes/Row3"};
  static constexpr std::array<const char*, 3> kBuy = {"Canvas/CoreUI/Main/Tabs/Heroes/Row1/Buy",
                                                      "Canvas/CoreUI/Main/Tabs/Heroes/Row2/Buy",
                                                      "Canvas/CoreUI/Main/Tabs/Heroes/Row3/Buy"};
  static constexpr std::array<const char*, 3> kPortrait = {"Canvas/CoreUI/Main/Tabs/Heroes/Row1/Portrait",
                                                           "Canvas/CoreUI/Main/Tabs/Heroes/Row2/Portrait",
                                                           "Canvas/CoreUI/Main/Tabs/Heroes/Row3/Portrait"};
  // Texts of a row, below kRow[i]: "/Name", "/Level", "/DPS", "/Buy/Cost".
  static constexpr const char* kRowName = "/Name";
  static constexpr const char* kRowLevel = "/Level";
  static constexpr const char* kRowDPS = "/DPS";
  static constexpr const char* kRowCost = "/Buy/Cost";

  // The hero detail panel. It pops in from half its size over about half a second: a
  // press lifted while it still grows lands beside the button it went down on, so wait
  // for it to settle before pressing.
  static constexpr const char* kPlayerUI = "Canvas/PlayerUI";
  static constexpr const char* kNextRank = "Canvas/PlayerUI/Window/NextRank";
  static constexpr const char* kRankHistory = "Canvas/PlayerUI/Window/RankHistory";
  static constexpr const char* kClose = "Canvas/PlayerUI/Window/Close";
  static constexpr const char* kLooks = "Canvas/PlayerUI/Window/Looks";
  // Look i (1-based, as the panel names them): "Canvas/PlayerUI/Window/Looks/Look<i>".
  static std::string Look(int i) { return std::string(kLooks) + "/Look" + std::to_string(i); }

  // The dialog's buttons.
  static constexpr const char* kDialogYes = "Canvas/ConfirmUI/Window/Yes";
  static constexpr const char* kDialogNo = "Canvas/ConfirmUI/Window/No";
};

// One row of the hero tab.
class UpgradeButton : public Cloneable<UpgradeButton, GameClass> {
 public:
  PlayerEntity* activeEntity = nullptr;  // the hero of this row (an object of the line-up)
  int32_t number = -1;                   // its place in the line-up (0 = the main hero)
  UICharacterIcon* characterIcon = nullptr;
  UiText *entityName = nullptr, *entityLevel = nullptr, *entityCost = nullptr, *entityDPS = nullptr;
  UiButton* upgradeButton = nullptr;
  UiImage* upgradeIcon = nullptr;  // the buy button's picture: upgrade when hired, lock before
  UiImage* rankSprite = nullptr;
  HudPulse *characterExpandable = nullptr, *unlockExpandable = nullptr;
  GameObject* rankUp = nullptr;     // shown while a rank can be taken
  UiButton* portraitButton = nullptr;
  float timeMouseDown = 0;          // held since the last purchase, seconds
  float speed = 0.5f;               // hold needed for the next purchase
  bool buttonHeld = false;

  static constexpr float kFirstHold = 0.5f, kHoldFactor = 0.9f, kFastestHold = 0.05f;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Takes hero `newNumber` of the line-up. The row shows only when that hero exists and
  // is the main hero or follows a hired one, so every hired hero and the first one not
  // yet hired are listed.
  void Initialize(int32_t newNumber);
  // Level, damage, price, portrait, name, buy picture and rank badge.
  void UpdateButton();
  // Price (red while the gold is short), whether the button takes presses, the rank-up
  // marker and the pulses.
  void UpdateText();
  // The buy button: not enough gold explains itself, a hired hero gains a level, a new
  // one asks to be hired.
  void PressButton();
  void pressed();
  void notpressed();
  // The portrait: the hero's detail panel.
  void PressPlayerButton();

 private:
  // The hero of this row, looked up again once the line-up was rebuilt.
  PlayerEntity* Entity();
  void ResetHold();
  void RefreshOpenPanel();
  bool wired_ = false;
};

class HeroUI : public Cloneable<HeroUI, UITab> {
 public:
  HeroUI() = default;
  HeroUI(const HeroUI& o) : Cloneable<HeroUI, UITab>(o) { currencyToken_ = 0, subscribed_ = false; }

  UpgradeButton *upgradeButton1 = nullptr, *upgradeButton2 = nullptr, *upgradeButton3 = nullptr;
  std::string villainTabName = "Villains";

  std::array<UpgradeButton*, 3> Rows() const { return {upgradeButton1, upgradeButton2, upgradeButton3}; }

  std::string GetTabName() const override { return InVillainMode() ? villainTabName : tabName; }
  // Hired heroes / 3 (integer division): the last page still shows the first one not hired.
  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
  // The prices only (the gold changed).
  void UpdateHeroText();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Event<>::Token currencyToken_ = 0;
  bool subscribed_ = false;
};

// The hero tab under the tab area `tabs` ("Heroes" with rows "Row1" to "Row3").
HeroUI* BuildHeroUI(ui_look::Builder& b, GameObject* tabs);

}  // namespace hs
