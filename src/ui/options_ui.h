// The options tab: the music and sound switches, the credits, and the boss the army in
// play is up against.
#pragma once
#include <string>

#include "ui/ui_tab.h"

namespace hs {

class UiImage;
class UiText;
class UICharacterIcon;

class OptionsUI : public Cloneable<OptionsUI, UITab> {
 public:
  UiImage *musicImage = nullptr, *soundImage = nullptr;  // the switches' pictures
  UiText *musicLabel = nullptr, *soundLabel = nullptr;   // "开" / "关" under them
  std::string musicOnSprite, musicOffSprite, soundOnSprite, soundOffSprite;
  UICharacterIcon* bossIcon = nullptr;  // the army's first boss
  UiText* bossName = nullptr;

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override { UpdatePanel(); }
  void UpdatePanel() override;

  void PressMusic();
  void PressSound();
  void PressCredits();
};

}  // namespace hs
