// The weekly event's tab (its title, tokens, the ladder of tiers and the claim button, the
// time to the next event), the news panel (the event's title, three of its tiers and its
// bundle), and the reward widget they share with the chest tab.
#pragma once
#include <array>
#include <string>

#include "core/notices.h"
#include "ui/ui_master.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class HudPulse;
class Reward;
class CoreUI;
class UIManager;
class Scene;
class Expandable;
class BundleIAP;
namespace ui_look {
struct Builder;
}

// One reward: its picture, its title, and optionally its price and claimed mark.
class RewardIcon : public Cloneable<RewardIcon, GameClass> {
 public:
  bool showCost = false, showClaimed = false;
  UiText* rewardName = nullptr;
  UiImage* rewardIcon = nullptr;
  GameObject* rewardCharacterIcon = nullptr;  // a skin or hero stands here instead of a flat icon
  GameObject* costHolder = nullptr;
  UiText* costAmount = nullptr;
  GameObject* rewardClaimed = nullptr;
  UiImage* costIcon = nullptr;
  HudPulse* pulse = nullptr;
  const Reward* activeReward = nullptr;
  int32_t rewardNumber = 0;  // its place in the weekly event's ladder

  void UpdateRewardIcon(const Reward* reward);
  void HideIcons();
  // The view dialog of the reward.
  void PressViewButton();
};

class EventUI : public Cloneable<EventUI, UITab> {
 public:
  static constexpr int32_t kTiers = 5;
  UiText *title = nullptr, *desc = nullptr, *tokens = nullptr, *amountForAction = nullptr, *timeText = nullptr;
  UiImage *currencyIcon = nullptr, *currencyIcon2 = nullptr;
  std::array<RewardIcon*, kTiers> rewardIcons{};
  UiButton* claimButton = nullptr;
  GameObject* noEvent = nullptr;  // shown while no event runs

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override { UpdatePanel(); }
  void UpdatePanel() override;
  void UpdateTime() override;
  void Update() override;
  void PressClaim();

 private:
  StaleWatch watch_;
  int32_t shownSeconds_ = -1;
};

class NewsUI : public Cloneable<NewsUI, UIMaster> {
 public:
  UiText *title = nullptr, *desc = nullptr;
  std::array<RewardIcon*, 3> rewardIcons{};  // the event's tiers 2, 3 and 4
  Expandable* expandable = nullptr;
  BundleIAP* bundlePanel = nullptr;          // the event's own bundle

  void ShowMainPanel() override;
  void UpdatePanel() override;
  void PressClose();
};

namespace event_paths {
inline constexpr const char* kEventTab = "Canvas/CoreUI/Main/Tabs/Event";
inline constexpr const char* kEventClaim = "Canvas/CoreUI/Main/Tabs/Event/Claim";
inline constexpr const char* kEventTokens = "Canvas/CoreUI/Main/Tabs/Event/Tokens/Amount";
inline constexpr const char* kEventTitle = "Canvas/CoreUI/Main/Tabs/Event/Title";
inline constexpr const char* kEventTime = "Canvas/CoreUI/Main/Tabs/Event/Time";
inline constexpr const char* kEventTier[5] = {"Canvas/CoreUI/Main/Tabs/Event/Tier1", "Canvas/CoreUI/Main/Tabs/Event/Tier2",
                                              "Canvas/CoreUI/Main/Tabs/Event/Tier3", "Canvas/CoreUI/Main/Tabs/Event/Tier4",
                                              "Canvas/CoreUI/Main/Tabs/Event/Tier5"};
inline constexpr const char* kNewsUI = "Canvas/NewsUI";
inline constexpr const char* kNewsTitle = "Canvas/NewsUI/Window/Title";
inline constexpr const char* kNewsClose = "Canvas/NewsUI/Window/Close";
}  // namespace event_paths

// Builds a reward widget of `size` under `parent`.
RewardIcon* BuildRewardIcon(ui_look::Builder& b, GameObject* parent, const std::string& name, float x, float y,
                            bool showCost, bool showClaimed);
// Adds the event tab to the HUD's tab area and the news panel to the canvas (replacing
// the scene's stand-in), and lets the game open the news panel.
void AttachEventPanels(Scene& scene, ui_look::Builder& b, UIManager& ui, GameObject* canvas, GameObject* tabs, CoreUI& hud);

}  // namespace hs
