// The journey: whether and how fast the army walks, the distance it covers, how fast the
// player taps (double and triple damage), the places of both armies and travel between
// them, and the battle distance.
#pragma once
#include <cstdint>
#include <vector>

#include "core/game_class.h"
#include "journey/location.h"
#include "platform/engine/event.h"

namespace hs {

class LevelManager : public Cloneable<LevelManager, GameClass> {
 public:
  // --- Walking. ---
  bool isMoving = false;   // the army walks (when the other conditions hold)
  float moveSpeed = 1.0f;  // base walking speed
  bool movement = true;    // walking allowed at all
  Event<> moving;          // raised whenever isMoving changes

  // --- Travel and battle flags. ---
  bool travelling = false;  // a travel is in progress (2 seconds)
  bool battling = false, charging = false, battleOver = false;

  // --- Tap rate. ---
  int32_t tapReward = 0;    // 2-second periods of double-tap mode left; > 0 = on
  int32_t tapCoolDown = 0;  // periods before double-tap mode can start again
  int32_t tempTap = 0;      // taps in the current period
  bool doubleMode = false, tripleMode = false;  // the modes the HUD was last told about

  // --- Power modes (bought with gems). ---
  bool rainFalling = false, doom = false, dash = false;

  // --- Places: configured per army; the active one; the current army's sorted by distance. ---
  std::vector<Location*> goodLocations, evilLocations;
  Location* activeLocation = nullptr;
  std::vector<Location*> newLocationsList;

  // First frame: unlock places by distance, start walking, start the tap-rate routine.
  void Initialize();
  void StartMoving();
  void StopMoving();
  // On a main location, walking allowed and walking.
  bool IsMoving() const;
  // 3 while dashing, else moveSpeed + min(1, speed bonus / 100).
  float GetMoveSpeed() const;

  void RegisterATap() { ++tempTap; }
  bool IsInDoubleMode() const { return tapReward > 0; }
  bool IsInTripleMode() const { return tapReward > 0 && tripleMode; }
  void EnterDoubleMode();  // refresh the HUD mode line; changes no flag
  void ExitDoubleMode();   // likewise
  void TurnDoubleModeOff() { tapReward = 0; }

  // Walking: once per frame after all other per-frame work.
  void LateUpdate() override;

  // --- Places. ---
  Location* FindLocationById(LocationID id) const;
  void SetMainLocation();
  // Puts the army at `location` at once (no transition, no scene rebuild).
  void SetLocation(Location* location);
  void RefreshLocationList();
  // The nearest still-locked place beyond the current army's distance, if any.
  Location* GetNextLocation() const;
  Location* GetLocationByDistance(int32_t distance, bool evil) const;
  void UnlockLocationsByDistance();
  // Goes to `newLocation` behind a screen transition; ignored during a boss, a swap or
  // another travel.
  void Travel(Location* newLocation);
  void TravelToMainGame();
  void TravelToEvent();
  void TravelToSeasonal();
  // Home at once, without a transition.
  void ReturnHome();
  // Rebuilds the scene and the interface for the active place.
  void UpdateLocation();
  bool IsTravelling() const { return travelling; }

  // --- Battle distance. ---
  int32_t GetBattleNumber() const;
  void SetBattleNumber(int32_t amount);
  // 300 below three battles, 500 at three and four, then 200 x battles - 300.
  int32_t GetBattleDistance() const;

  // --- The battle between the armies. ---
  static constexpr int32_t kResetDistanceCost = 250;
  void StartResetDistance();  // asks first
  // The paid reset of the battle distance (250 gems) once it has grown past 300.
  void ResetDistance();
  void ShowBattleConfirm();   // asks first
  // Orders the charge; ignored during or after a battle until the prestige reset.
  void StartBattle();
  bool IsInBattleMode() const { return battling || charging || battleOver; }
  bool IsCharging() const { return charging; }
  bool Battling() const { return battling; }
  bool IsBattleOver() const { return battleOver; }
  // Evil wins when its damage per second is at least the Good army's.
  bool EvilVictory() const;
  void BattleVictory();
  // The prestige reset's part: battle flags cleared, home, location update.
  void ResetBattle();
  // Fall times of the last battle (single precision, clamped to 0.5 .. 5 seconds).
  float goodFallTime = 0, evilFallTime = 0;

 private:
  void MovingShownStale();
  Routine CheckTapsPerSecond();
  Routine BattleCountDown();
  Routine BattleRoutine(bool evil, float fallTime);
  Routine BattleOverRoutine();
  void QueueStory(const char* line);
  Routine TravelRoutine(Location* newLocation);
  Location* ArmyLocation(LocationID good, LocationID evil) const;
};

}  // namespace hs
