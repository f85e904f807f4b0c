// The prison's gem hire tab: the army's premium hero, bought once for gems, and the next
// hero of the line-up, hired with gems instead of gold.
#pragma once
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class PlayerEntity;
class Skeleton;
class UICharacterIcon;

class UnlockCharacterUI : public Cloneable<UnlockCharacterUI, UITab> {
 public:
  UICharacterIcon *characterIcon = nullptr, *nextCharacterIcon = nullptr;
  UiText *characterName = nullptr, *characterDesc = nullptr;
  UiText *nextCharacterName = nullptr, *nextCharacterCost = nullptr, *nextCharacterDesc = nullptr;
  UiText* premiumCost = nullptr;  // the premium hero's price on its buy button
  UiText *premiumTitle = nullptr, *nextTitle = nullptr;  // the cards' ribbons, worded by army
  // Shown while the premium hero can be bought / once bought; likewise for the next hero.
  GameObject *costHolder = nullptr, *unlockedHolder = nullptr;
  GameObject *nextUnlockedHolder = nullptr, *nextCostHolder = nullptr;

  void UpdatePanel() override;
  void SetButtons() override { UpdatePanel(); }
  // The premium hero's rig, and that of the hero hired next (the primary hero once all are).
  Skeleton* GetSkeleton() const;
  Skeleton* GetNextSkeleton() const;

  // The two buy buttons.
  void PressBuyPremium();
  void PressBuyNext();

 private:
  PlayerEntity* Premium() const;
  PlayerEntity* Next() const;
  void AfterPurchase();
};

}  // namespace hs
