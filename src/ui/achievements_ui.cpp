/*
 * Fills a page of achievement cards and claims their rewards. SetButtons sorts the manager's list
 * and then binds each card to a position in it, while UpdatePanel redraws the cards already bound.
 * A press claims through the manager and redraws through the main screen, or redraws just the one
 * card when there is no main screen.
 */
#include "ui/achievements_ui.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/achievement.h"
#include "progression/achievement_manager.h"
#include "ui/core_ui.h"
#include "ui/hud_pulse.h"
#include "ui/ui_manager.h"

namespace hs {

void AchievementButton::Initialize(int32_t number) {
  const AchievementManager* am = GetAchievementManager();
  achievement = am ? am->GetAchievementByOrder(number) : nullptr;
  gameObject().SetActive(achievement != nullptr);
  if (achievement) UpdateButton();
}

void AchievementButton::UpdateButton() {
  if (!achievement) return;
  // A fully claimed achievement has nothing more to pay: "+0".
  const int32_t reward = achievement->GetRewardAmount();
  if (rewardText) rewardText->text = "+" + ConvertNumberToNiceNumber(reward);
  if (descText) descText->text = achievement->GetDesc();
  if (tierText) {
    const auto tiers = static_cast<int32_t>(achievement->goals.size());
    // The level is one ahead of the finished tiers: level 3 means 2 done. The cap keeps a level
    // beyond the last tier from counting more stars than there are.
    const int32_t done = std::min(tiers, achievement->GetAchievementLevel() - 1);
    std::string stars = "<color=#F2B631FF>";
    // The colour changes just before the first unfinished star, so 3 tiers with 1 done give one
    // golden star and two grey ones. With all done the change never comes and the closing tag ends
    // the golden run.
    for (int32_t i = 0; i < tiers; ++i) stars += i == done ? "</color><color=#B9A98CFF>★" : "★";
    tierText->text = stars + "</color>";
  }
  const bool claimed = achievement->IsAchievementClaimed();
  const bool completed = achievement->IsAchievementCompleted();
  if (buttonImage) buttonImage->sprite = claimed ? claimedSprite : blankSprite;
  if (tick) tick->SetActive(claimed);
  if (gemIcon) gemIcon->SetActive(!claimed);
  if (button) button->interactable = !claimed && completed;
  if (pulse) pulse->SetPulsing(!claimed && completed);
}

void AchievementButton::PressButton() {
  AchievementManager* am = GetAchievementManager();
  if (!am || !achievement) return;
  am->ClaimAchievement(achievement);
  UIManager* ui = GetUIManager();
  if (CoreUI* hud = ui ? ui->GetCoreUI() : nullptr) hud->UpdatePanel();
  else UpdateButton();
}

int32_t AchievementsUI::GetMaxPageNumber() const {
  const AchievementManager* am = GetAchievementManager();
  const auto count = am ? static_cast<int32_t>(am->sortedAchievements.size()) : 0;
  // Pages count from 0: 3 achievements end on page 0, 4 on page 1.
  return count > 0 ? (count - 1) / kPerPage : 0;
}

void AchievementsUI::SetButtons() {
  if (AchievementManager* am = GetAchievementManager()) am->SortList();
  for (int32_t k = 0; k < kPerPage; ++k)
    if (AchievementButton* b = achievementButtons[static_cast<size_t>(k)]) b->Initialize(pageNumber * kPerPage + k);
}

void AchievementsUI::UpdatePanel() {
  for (AchievementButton* b : achievementButtons)
    if (b && b->achievement) b->UpdateButton();
}

}  // namespace hs
