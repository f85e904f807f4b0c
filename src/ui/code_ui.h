// The code tab of the main screen. Page 1: a combination lock, a row of wheels each showing
// one character of a fixed set; "兑换" checks the assembled text against the listed codes.
// Page 2: the gift panel (a text field for gift codes), the point exchange, the gem advert
// and the way to the bundle screen, with today's advert counters.
#pragma once
#include <string>
#include <vector>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiInputField;
class CoreUI;
class Game;
namespace ui_look {
struct Builder;
}

class CodeUI;

// One wheel.
class CodeButton : public Cloneable<CodeButton, GameClass> {
 public:
  UiText* codeNumberText = nullptr;
  int32_t codeNumber = 0;  // index into the tab's character set
  CodeUI* tab = nullptr;

  // Down: the next character (after the last, the first); up: the previous one.
  void PressUpButton();
  void PressDownButton();
  void UpdateButton();
  int32_t GetCodeNumber() const { return codeNumber; }
};

class CodeUI : public Cloneable<CodeUI, UITab> {
 public:
  std::vector<CodeButton*> codeButtons;  // the wheels, in reading order
  std::vector<std::string> codeNumbers;  // the character set
  GameObject *wheelsPage = nullptr, *giftPage = nullptr;
  // The gift page.
  UiInputField* input = nullptr;
  UiText *message = nullptr, *points = nullptr, *adLimit = nullptr, *gemLimit = nullptr;
  GameObject *rewardPanel = nullptr, *noPointsPanel = nullptr;
  UiText* rewardGem = nullptr;

  int32_t GetMaxPageNumber() const override { return 1; }
  void SetButtons() override {}
  void UpdatePanel() override;
  void Update() override;

  // The check button: ClaimCode, DuplicateCode or NoCodes.
  void CheckCode();
  std::string GetCodeNumber(int32_t n) const;
  void UpdateCodeNumber(int32_t n);

 private:
  StaleWatch watch_;
};

// Builds the code tab in the main screen's tab area, the options tab's buttons to it and to
// the leaderboard screen.
CodeUI* BuildCodeTab(ui_look::Builder& b, GameObject* tabs, CoreUI& hud);

}  // namespace hs
