// The hermit's cheat tab: two cosmetic cheats a page, each with a preview of its look on a
// hero's portrait, its price until bought, and a tick or cross once bought.
#pragma once
#include <array>
#include <string>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class Cheat;
class CoreUI;
class UICharacterIcon;
namespace ui_look {
struct Builder;
}

class CheatButton : public Cloneable<CheatButton, GameClass> {
 public:
  UiText *cheatName = nullptr, *cheatDesc = nullptr, *costText = nullptr;
  GameObject* costHolder = nullptr;
  UiImage* stateImage = nullptr;  // lock until bought, then tick while on and cross while off
  UICharacterIcon* portrait = nullptr;
  std::string lockSprite = "ui/icon/lock", tickSprite = "ui/icon/tick", crossSprite = "ui/icon/cross";
  Cheat* cheat = nullptr;

  void Initialize(int32_t number);
  void UpdateButton();
  // A bought cheat switches; an unbought one is bought and, when that worked, switched on.
  void PressButton();

 private:
  void ShowPreview();
};

class CheatUI : public Cloneable<CheatUI, UITab> {
 public:
  static constexpr int32_t kPerPage = 2;
  std::array<CheatButton*, kPerPage> cheatButtons{};

  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
  void Update() override;

 private:
  StaleWatch watch_;
};

namespace cheat_paths {
inline constexpr const char* kCheatTab = "Canvas/CoreUI/Main/Tabs/Cheats";
inline constexpr const char* kCheat[2] = {"Canvas/CoreUI/Main/Tabs/Cheats/Cheat1", "Canvas/CoreUI/Main/Tabs/Cheats/Cheat2"};
inline constexpr const char* kHermitButton = "Canvas/CoreUI/Menu/Hermit/Cheats";
}  // namespace cheat_paths

void AttachCheatTab(ui_look::Builder& b, GameObject* tabs, CoreUI& hud);

}  // namespace hs
