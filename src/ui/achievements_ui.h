// The achievements tab: three achievements a page in the order of the achievement list
// (the shared ones, then the army in play's), each with its gem reward and claim button.
#pragma once
#include <array>
#include <string>

#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class HudPulse;
class Achievement;

// One entry of a page.
class AchievementButton : public Cloneable<AchievementButton, GameClass> {
 public:
  UiText *rewardText = nullptr, *descText = nullptr;
  UiText* tierText = nullptr;       // one star per tier, the claimed ones golden
  UiButton* button = nullptr;       // the claim button
  UiImage* buttonImage = nullptr;   // its frame
  GameObject* gemIcon = nullptr;    // the reward's gem, while the tier is unclaimed
  GameObject* tick = nullptr;       // the tick of a claimed tier
  HudPulse* pulse = nullptr;        // a reward waiting to be claimed pulses
  std::string blankSprite, claimedSprite;  // the frame before and after claiming
  Achievement* achievement = nullptr;

  // Entry `number` of the sorted list; an entry without an achievement hides.
  void Initialize(int32_t number);
  void UpdateButton();
  // Claims the tier when not yet claimed, checks every achievement again and refreshes
  // the main screen.
  void PressButton();
};

class AchievementsUI : public Cloneable<AchievementsUI, UITab> {
 public:
  static constexpr int32_t kPerPage = 3;
  std::array<AchievementButton*, kPerPage> achievementButtons{};

  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
};

}  // namespace hs
