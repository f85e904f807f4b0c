// The seasonal places' tabs: the chest tab (the chest's price and count, its contents, buy,
// open and the bonus for opening many), the seasonal rewards tab (two rewards a page, each
// claimed for distance or gems), and the opening scene that shows what a chest gave.
#pragma once
#include <array>
#include <string>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class Reward;
class RewardIcon;
class UICharacterIcon;
class CoreUI;
class UIManager;
class Scene;
namespace ui_look {
struct Builder;
}

class ChestUI : public Cloneable<ChestUI, UITab> {
 public:
  static constexpr int32_t kContents = 7;
  UiImage *costIcon = nullptr, *chestIcon = nullptr;
  UiText *costText = nullptr, *amountText = nullptr, *counterText = nullptr;
  std::array<RewardIcon*, kContents> rewardIcons{};

  // The active chest's name, or "Chest".
  std::string GetTabName() const override;
  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override { UpdatePanel(); }
  void UpdatePanel() override;
  void Update() override;
  void PressBuy();
  void PressOpen();
  void PressCounter();

 private:
  StaleWatch watch_;
};

// One seasonal reward: an item, a skin or a currency, with its price or its claimed mark.
class SeasonalRewardButton : public Cloneable<SeasonalRewardButton, GameClass> {
 public:
  UiImage* icon = nullptr;
  GameObject* character = nullptr;  // a skin's figure, while its rig is missing
  UICharacterIcon* characterRig = nullptr;  // a skin's or hero's own rig
  UiText *rewardName = nullptr, *rewardDesc = nullptr, *sideText = nullptr, *costText = nullptr, *claimedText = nullptr;
  GameObject* costHolder = nullptr;
  UiImage* costIcon = nullptr;
  UiButton* claimButton = nullptr;
  const Reward* reward = nullptr;

  void Initialize(int32_t number);
  void UpdateButton();
  void PressButton();
};

class SeasonalUI : public Cloneable<SeasonalUI, UITab> {
 public:
  static constexpr int32_t kPerPage = 2;
  std::array<SeasonalRewardButton*, kPerPage> rewardButtons{};

  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override { SetButtons(); }
  void Update() override;

 private:
  StaleWatch watch_;
  int64_t shownMetres_ = -1;
};

// The chest opening: the chest opens, the reward rises out of it, and after three seconds
// the reward's view dialog shows. Presentation only; the reward was given already.
class ChestOpener : public Cloneable<ChestOpener, GameClass> {
 public:
  GameObject* holder = nullptr;       // the whole scene, hidden between openings
  GameObject* rewardHolder = nullptr;  // rises towards rewardTargetPosition
  UiImage* chestImage = nullptr;
  UiImage* rewardIcon = nullptr;
  GameObject* rewardCharacter = nullptr;     // a skin's figure, while its rig is missing
  UICharacterIcon* rewardRig = nullptr;      // a skin's or hero's own rig
  std::string openChest = "ui/icon/gift", closedChest = "ui/icon/chest";
  Vec3 originalTargetPosition{}, rewardTargetPosition{};
  float currentDuration = 0;
  bool opened = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Show(const Reward* reward);

 private:
  Routine CloseRoutine(const Reward* reward);
  void PlaceReward(Vec3 at);
  uint64_t token_ = 0;
  bool listening_ = false;
};

namespace chest_paths {
inline constexpr const char* kChestTab = "Canvas/CoreUI/Main/Tabs/Chest";
inline constexpr const char* kChestBuy = "Canvas/CoreUI/Main/Tabs/Chest/Buy";
inline constexpr const char* kChestOpen = "Canvas/CoreUI/Main/Tabs/Chest/Open";
inline constexpr const char* kChestCounter = "Canvas/CoreUI/Main/Tabs/Chest/Counter";
inline constexpr const char* kChestRewards = "Canvas/CoreUI/Main/Tabs/Chest/Rewards";
inline constexpr const char* kChestAmount = "Canvas/CoreUI/Main/Tabs/Chest/Held/Amount";
inline constexpr const char* kChestCost = "Canvas/CoreUI/Main/Tabs/Chest/Price/Amount";
inline constexpr const char* kSeasonalTab = "Canvas/CoreUI/Main/Tabs/Seasonal";
inline constexpr const char* kSeasonalEntry[2] = {"Canvas/CoreUI/Main/Tabs/Seasonal/Reward1",
                                                  "Canvas/CoreUI/Main/Tabs/Seasonal/Reward2"};
inline constexpr const char* kSeasonalBack = "Canvas/CoreUI/Main/Tabs/Seasonal/Chest";
inline constexpr const char* kOpener = "Canvas/ChestOpener/Scene";
}  // namespace chest_paths

void AttachChestTabs(Scene& scene, ui_look::Builder& b, GameObject* canvas, GameObject* tabs, CoreUI& hud);

}  // namespace hs
