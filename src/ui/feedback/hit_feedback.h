// What a hit looks like: the damage number or the curse's word rising over the enemy
// (the floating-text package), and the critical-hit popup over the hero who struck.
#pragma once
#include <vector>

#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "core/notices.h"
#include "ui/effects.h"
#include "ui/feedback/overlay.h"

namespace hs {

class FloatingText;
class Expandable;
class UiText;

// The critical-hit popup: a word that pops in over the hero and is gone 1.5 s later.
class CriticalText : public Cloneable<CriticalText, GameClass> {
 public:
  Expandable* expandable = nullptr;  // its pulse
  UiText* label = nullptr;

  // Plays the pulse and removes the popup 1.5 s later (the damage is not shown).
  void Initalize(double damage);
  static constexpr double kLifetime = 1.5;

 private:
  Routine RemoveRoutine();
};

// Listens to the game's hit notices and shows them on the overlay canvas.
class HitFeedback : public Cloneable<HitFeedback, GameClass> {
 public:
  FloatingText* texts = nullptr;  // the floating-text package's canvas
  GameObject* popupCanvas = nullptr;  // where critical popups go (anchored bottom-left)
  static constexpr const char* kCriticalWord = "暴击!";

  void OnEnable() override;
  void OnDisable() override;

  // The package's record for one request, with this Part's random spreads.
  HUDTextInfo InfoFor(const FloatingTextRequest& request);
  // The popup over a hero's strike at `world`.
  CriticalText* ShowCritical(Vec3 world);

 private:
  HeldSubscription textSubscription_, criticalSubscription_;
  EyeRandom random_{0x51ed270bu};
};

}  // namespace hs
