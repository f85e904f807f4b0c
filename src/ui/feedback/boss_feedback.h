// The boss on screen: the banner with its name and rig while the army walks up to it and
// while it talks, its portrait on the boss bar during the fight, and the boss bar popping
// in (from scale 0) each time it appears.
#pragma once
#include "combat/held_subscription.h"
#include "core/game_class.h"

namespace hs {

class UiText;
class UICharacterIcon;
class Expandable;
class EnemyEntity;
class Skeleton;
class BossKillUI;

class BossFeedback : public Cloneable<BossFeedback, GameClass> {
 public:
  GameObject* banner = nullptr;        // the ribbon over the road
  UiText* bannerName = nullptr;
  UICharacterIcon* bannerRig = nullptr;
  Expandable* bannerPop = nullptr;
  GameObject* bossBar = nullptr;       // the main screen's boss bar
  Expandable* bossBarPop = nullptr;
  UICharacterIcon* bossBarRig = nullptr;  // the portrait on the boss bar
  BossKillUI* summary = nullptr;       // named the place a boss opens when it dies

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // The boss standing on the road (placed, walking up, talking or fighting), if any.
  const EnemyEntity* Boss() const;

 private:
  HeldSubscription killSubscription_;
  const Skeleton* shownRig_ = nullptr;  // the rig both portraits show
  bool barShown_ = false;
};

}  // namespace hs
