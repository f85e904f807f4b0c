// The prestige tab of the home: the battle distance and its paid reset, the prestige
// level with its gold and damage bonuses, the first member of the army in play, and the
// victory item earned next.
#pragma once
#include <string>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class UICharacterIcon;

class PrestigeUI : public Cloneable<PrestigeUI, UITab> {
 public:
  UiButton* resetButton = nullptr;       // asks for the paid reset of the battle distance
  UiText* battleDistanceText = nullptr;  // "500 <size=30>米</size>"
  UiText* prestigeLevelText = nullptr;   // "<size=40>lvl</size> 3"
  UiText *goldBonusText = nullptr, *damageBonusText = nullptr;  // "+30%", "+45%"
  UICharacterIcon* characterIcon = nullptr;  // the first member of the army in play

  // The victory item earned next.
  UiImage* itemIcon = nullptr;
  UiText *itemName = nullptr, *itemDesc = nullptr, *itemRarity = nullptr, *itemActive = nullptr;
  UiText* victoriesText = nullptr;  // victories, or victories / the item's price
  UiButton* itemButton = nullptr;
  std::string questionMarkSprite;   // stands for an item not there

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override { UpdatePanel(); }
  void UpdatePanel() override;

  // The reset button: the question about the paid reset.
  void PressReset();
  // The victory item's button: the claim dialog of the next victory item.
  void PressItem();
  void Update() override;

  // The texts of the bonuses and the distance.
  static std::string DistanceText(int32_t battleDistance);
  static std::string LevelText(int32_t prestigeLevel);
  static std::string GoldBonusText(double prestigeGoldBonus);
  static std::string DamageBonusText(double prestigeDamageBonus);

 private:
  void ShowNoNextItem(int32_t victories);
  StaleWatch watch_;
};

}  // namespace hs
