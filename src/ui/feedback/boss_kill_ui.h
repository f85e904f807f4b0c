// The boss-kill summary: after a boss dies (its boss points collected) or from the menu,
// the unearned boss points, the three milestone rewards (boss points at 5 kills, gems at
// 10, the boss-kill item at 17), the place the boss opened or the count of bosses beaten,
// and the gallery of the army's bosses, beaten ones in white.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "ui/ui_master.h"

namespace hs {

class UiText;
class UiImage;
class UICharacterIcon;
class Expandable;

class BossKillUI : public Cloneable<BossKillUI, UIMaster> {
 public:
  struct Milestone {
    GameObject* root = nullptr;
    UiImage* icon = nullptr;
    UiText* quantity = nullptr;  // what it gives
    UiText* state = nullptr;     // "Claimed", "已解锁" or "N 次击败"
    Expandable* pulse = nullptr;
  };
  struct Portrait {
    GameObject* root = nullptr;
    UICharacterIcon* rig = nullptr;
    UiText* label = nullptr;  // "击败" or "战斗"
    Expandable* pulse = nullptr;
  };

  bool fromBossKill = false;
  Expandable* expandable = nullptr;   // the pop-in
  UiImage* frame = nullptr;           // the window, in the army's frame
  UiText* bossPoints = nullptr;       // "+" and the unearned boss points
  UiImage* pointsIcon = nullptr;      // skulls or hearts
  GameObject* newLocationPanel = nullptr;
  UiText* locationText = nullptr;
  GameObject* bossCountPanel = nullptr;
  UiText* bossCountText = nullptr;
  std::array<Milestone, 3> milestones;  // boss points, gems, item
  std::vector<Portrait> gallery;
  std::string newLocation = "None";     // set when a boss dies

  static constexpr std::array<int32_t, 3> kMilestoneKills = {5, 10, 17};

  void UpdatePanel() override;
  // The boss just beaten (next boss distance / 100 - 1).
  int32_t Kills() const;
  // The place at (next boss distance - 100) of the army in play, "None" when there is none
  // or it is open already; a second place still locked (and not seasonal) follows it.
  void SetLocationText();
};

}  // namespace hs
