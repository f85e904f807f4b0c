// The castle rooms' tabs: the research tab (one line a page: the spells on the main road,
// the room's lines in the barracks, lab, temple, pit and home), the home tab (two lines a
// page), the mine tab (the gem and gold mines), and the research button they share.
#pragma once
#include <array>
#include <string>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class Research;
class CoreUI;
class UiText;
class UiImage;
class UiButton;
class UICharacterIcon;
class Scene;
class Game;
namespace ui_look {
struct Builder;
}

// Where the tabs' controls stand, for the autoplayer and the tests to press.
namespace research_paths {
inline constexpr const char* kResearchTab = "Canvas/CoreUI/Main/Tabs/Research";
inline constexpr const char* kResearchLine = "Canvas/CoreUI/Main/Tabs/Research/Line";
inline constexpr const char* kResearchBuy = "Canvas/CoreUI/Main/Tabs/Research/Line/Buy";
inline constexpr const char* kResearchSpeedUp = "Canvas/CoreUI/Main/Tabs/Research/Line/SpeedUp";
inline constexpr const char* kHomeTab = "Canvas/CoreUI/Main/Tabs/Home";
inline constexpr const char* kHomeLine[2] = {"Canvas/CoreUI/Main/Tabs/Home/Line1", "Canvas/CoreUI/Main/Tabs/Home/Line2"};
inline constexpr const char* kHomeBuy[2] = {"Canvas/CoreUI/Main/Tabs/Home/Line1/Buy",
                                            "Canvas/CoreUI/Main/Tabs/Home/Line2/Buy"};
inline constexpr const char* kMineTab = "Canvas/CoreUI/Main/Tabs/Mines";
inline constexpr const char* kGemMine = "Canvas/CoreUI/Main/Tabs/Mines/GemMine";
inline constexpr const char* kGoldMine = "Canvas/CoreUI/Main/Tabs/Mines/GoldMine";
inline constexpr const char* kGemCollect = "Canvas/CoreUI/Main/Tabs/Mines/GemMine/Collect";
inline constexpr const char* kGoldCollect = "Canvas/CoreUI/Main/Tabs/Mines/GoldMine/Collect";
// The menu's research button of the lab, barracks and temple, and the persistent one
// (spells on the road, the room's research elsewhere, the home's lines at home).
inline constexpr const char* kLabMenu = "Canvas/CoreUI/Menu/Lab/Research";
inline constexpr const char* kBarracksMenu = "Canvas/CoreUI/Menu/Barracks/Research";
inline constexpr const char* kCursesMenu = "Canvas/CoreUI/Menu/Curses/Research";
inline constexpr const char* kMineMenu = "Canvas/CoreUI/Menu/Mine/Mine";
inline constexpr const char* kSpellMenu = "Canvas/CoreUI/Menu/Spell";
// Texts of a line, below kResearchLine or kHomeLine[i].
inline constexpr const char* kName = "/Name";
inline constexpr const char* kLevel = "/Level";
inline constexpr const char* kDesc = "/Desc";
inline constexpr const char* kNext = "/Next";
inline constexpr const char* kSide = "/Side/Text";
inline constexpr const char* kPrice = "/Buy/Price";
inline constexpr const char* kActivity = "/Buy/Activity";
inline constexpr const char* kTimeTitle = "/Time/Title";
inline constexpr const char* kTime = "/Time/Text";
inline constexpr const char* kSpeedUpPrice = "/SpeedUp/Price";
}  // namespace research_paths

// One research line on a tab.
class ResearchButton : public Cloneable<ResearchButton, GameClass> {
 public:
  Research* research = nullptr;
  int32_t number = 0;
  bool showLevel = true;
  bool home = false;  // a home entry: the line comes from the home list
  CoreUI* hud = nullptr;
  UiText *researchName = nullptr, *researchLevel = nullptr, *researchDesc = nullptr, *researchNext = nullptr;
  UiText *researchCost = nullptr, *researchSide = nullptr, *activityText = nullptr;
  UiText *timeTitle = nullptr, *researchTime = nullptr, *speedUpCost = nullptr;
  GameObject *coinHolder = nullptr, *gemHolder = nullptr, *skullHolder = nullptr, *heartHolder = nullptr;
  GameObject *speedUpPanel = nullptr, *timePanel = nullptr;
  UiButton* buyButton = nullptr;
  UiImage* buyImage = nullptr;  // upgrade, lock, tick or blank
  UiImage* icon = nullptr;
  UICharacterIcon* characterIcon = nullptr;
  std::string upgradeSprite = "ui/icon/upgrade", lockSprite = "ui/icon/lock", tickSprite = "ui/icon/tick";

  // Takes the line at `newNumber` of the room in play (or of the home list); hidden when
  // there is none.
  void Initialize(int32_t newNumber, bool newShowLevel);
  void UpdateButton();
  // The time (the countdown while it runs) and the speed-up price that follows it.
  void UpdateResearchTime();
  // A running countdown asks to finish it for gems; else the line is unlocked or levelled.
  void PressButton();
};

class ResearchUI : public Cloneable<ResearchUI, UITab> {
 public:
  ResearchButton* button = nullptr;
  CoreUI* hud = nullptr;

  std::string GetTabName() const override;
  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
  void UpdateTime() override;
  // Re-reads itself whenever research, spells, currencies, the army or the place moved on.
  void Update() override;
  void OnEnable() override {
    watch_.Reset();
    timeWatch_.Reset();
  }

 private:
  StaleWatch watch_, timeWatch_;
};

class HomeUI : public Cloneable<HomeUI, UITab> {
 public:
  std::array<ResearchButton*, 2> buttons{};
  CoreUI* hud = nullptr;

  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
  void UpdateTime() override;
  void Update() override;
  void OnEnable() override {
    watch_.Reset();
    timeWatch_.Reset();
  }

 private:
  StaleWatch watch_, timeWatch_;
};

class MineButton : public Cloneable<MineButton, GameClass> {
 public:
  bool gemMine = false;
  UiText *mineDesc = nullptr, *mineTime = nullptr, *mineQuantity = nullptr;
  UiButton* mineButton = nullptr;
  CoreUI* hud = nullptr;

  void Initialize(bool state);
  void UpdateButton();
  // The countdown, and whether the collect button takes presses.
  void UpdateTime();
  void PressButton();
};

class MineClaimUI : public Cloneable<MineClaimUI, UITab> {
 public:
  MineButton *gemMine = nullptr, *goldMine = nullptr;

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override;
  void UpdatePanel() override;
  void UpdateTime() override;
  void Update() override;
  void OnEnable() override {
    watch_.Reset();
    timeWatch_.Reset();
  }

 private:
  StaleWatch watch_, timeWatch_;
};

// Builds the research, home and mine tabs into the HUD's tab area, the spell buttons, and
// points the rooms' menu buttons at them.
void AttachResearchPanels(Scene& scene, Game& game, ui_look::Builder& b, CoreUI& hud);

}  // namespace hs
