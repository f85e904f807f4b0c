// What stands over each ordinary enemy on the road: its small health bar (a ProgressBar
// showing health / full health) and, while it is poisoned, the poison badge that pulses
// on every tick. Read from the live enemies each frame; the bars of enemies that died or
// left go back to a pool.
#pragma once
#include <vector>

#include "core/game_class.h"

namespace hs {

class EnemyEntity;
class ProgressBar;
class Expandable;

class EnemyBars : public Cloneable<EnemyBars, GameClass> {
 public:
  static constexpr float kBarWidth = 96;   // canvas units
  static constexpr float kBarHeight = 16;
  static constexpr float kAboveHead = 0.12f;  // world units between the head and the bar

  struct Bar {
    GameObject* root = nullptr;     // the frame
    ProgressBar* health = nullptr;  // the fill
    GameObject* poison = nullptr;   // the badge
    Expandable* poisonPulse = nullptr;
    const EnemyEntity* enemy = nullptr;
    double poisonCount = 0;         // the ticks left when last drawn
    float headHeight = 0;           // top of the drawing over the feet (measured now and then)
    double sinceMeasured = 1e9;     // seconds since headHeight was measured
  };
  static constexpr double kMeasureEvery = 0.25;  // seconds (a curse may change the look)

  // Follows the enemies on drawn frames only.
  void LateUpdate() override;
  // The bar over `enemy`, or null when it has none (a boss, a walker, a dead enemy).
  const Bar* BarOf(const EnemyEntity* enemy) const;
  const std::vector<Bar>& bars() const { return bars_; }

 private:
  Bar& Take();
  std::vector<Bar> bars_;
  bool putAway_ = false;  // an undrawn frame put every bar away
};

}  // namespace hs
