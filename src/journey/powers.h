// The paid power modes (dash, gold rain, doom) and the three spawn operations that put
// collectable coins, gems and boss points on the road. The running flags live on the
// level manager (`dash`, `rainFalling`, `doom`), which the walking and damage rules read.
#pragma once
#include <cstdint>

#include "core/game_class.h"
#include "platform/engine/math.h"

namespace hs {

class Coin;
class Projectile;

class PowerManager : public Cloneable<PowerManager, GameClass> {
 public:
  // --- Authored when the scene is built. ---
  Coin* coin = nullptr;            // gold pickup template
  Coin* gem = nullptr;             // gem pickup template
  Coin* goodBossPoint = nullptr;   // heart
  Coin* evilBossPoint = nullptr;   // skull
  Projectile* fireBall = nullptr;  // the fireball's missile (the spell manager launches it)

  static constexpr int32_t kDashPrice = 15, kGoldRainPrice = 30, kDoomPrice = 50;

  // Buy and start a power: nothing while it runs; too few gems opens NotEnoughCurrency.
  void Dash();
  void RainGold();
  void Doom();
  bool DashMode() const;
  bool GoldRainMode() const;
  bool DoomMode() const;
  // 15 + the length bonus, truncated to whole seconds.
  int32_t DashLength() const;
  int32_t DoomLength() const;

  // Each places a copy of the template at (x, y, z) and launches it for the army in play.
  Coin* InstantiateCoin(float x, float y, float z, double value);
  Coin* InstantiateGem(float x, float y, float z, int32_t value);
  Coin* InstantiateBossPoint(float x, float y, float z, int32_t value);

  // Where gold-rain drop m (0..19) of sweep k (1..5) falls.
  static Vec3 GoldRainDropPosition(int32_t sweep, int32_t m);

 private:
  bool Buy(bool running, int32_t price);
  // The HUD's power-mode line, and the whole HUD, after a power starts or ends.
  void RefreshModeText() const;
  void RefreshPanel() const;
  Routine DashModeRoutine();
  Routine DoomModeRoutine();
  Routine FireBallsRoutine();
  Routine GoldRainRoutine();
  Coin* Spawn(const Coin* original, Vec3 at, double value);
};

}  // namespace hs
