// The battlefield's tab: both armies side by side with the outcome of the battle between
// them, the winner's bonus on its boss points and the boss points each side brings.
#pragma once
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UICharacterIcon;

class BattleUI : public Cloneable<BattleUI, UITab> {
 public:
  UiText *goodBonus = nullptr, *evilBonus = nullptr;          // "+25% win bonus" for the winner
  UiText *goodOutcome = nullptr, *evilOutcome = nullptr;      // "胜利" / "失败"
  UiText *goodBossPoints = nullptr, *evilBossPoints = nullptr;  // unearned points, "+N"
  UICharacterIcon *goodIcon = nullptr, *evilIcon = nullptr;   // each army's first member
  GameObject *goodCrown = nullptr, *evilCrown = nullptr;      // over the winner
  GameObject* fightButton = nullptr;  // orders the battle; shown on the battlefield until it starts

  // The fight button: asks whether to start the battle (the Battle question of the dialog).
  void PressFight();

  void UpdatePanel() override;
  void SetButtons() override { UpdatePanel(); }
};

}  // namespace hs
