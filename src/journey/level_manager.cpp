/*
 * Turns walking time into distance and tap counts into double and triple modes, and carries the
 * army between places and through the battle. Work that takes time runs in routines; flags such as
 * travelling, charging and battleOver are set before the routine starts, so a second request is
 * turned away. A battle goes from StartBattle through the countdown to two BattleRoutine loops,
 * one per army, and the first to find its side empty calls BattleVictory, which leads to the
 * reset. Travel and ReturnHome set activeLocation before UpdateLocation, because the refresh works
 * from the active place.
 */
#include "journey/level_manager.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "progression/weekly_event.h"
#include "platform/engine/random.h"
#include "progression/message_manager.h"
#include "journey/camera_manager.h"
#include "journey/transitioner.h"
#include "services/restore_points.h"
#include "progression/conversation_manager.h"

namespace hs {

void LevelManager::Initialize() {
  UnlockLocationsByDistance();
  if (!isMoving) {
    isMoving = true;
    moving.Raise();
    MovingShownStale();
  }
  // A second copy of this loop would empty tempTap and run down the cooldown twice per period, so
  // a repeated Initialize must not start one.
  if (!IsRoutineRunning("CheckTapsPerSecond")) StartRoutine("CheckTapsPerSecond", CheckTapsPerSecond());
}

void LevelManager::StartMoving() {
  // Leaving early when nothing changes keeps the moving event to real changes of the flag.
  if (isMoving) return;
  isMoving = true;
  moving.Raise();
  MovingShownStale();
}

void LevelManager::StopMoving() {
  if (!isMoving) return;
  isMoving = false;
  moving.Raise();
  MovingShownStale();
}

// Walking or standing shows in the mode line ("approaching the boss").
void LevelManager::MovingShownStale() {
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Mode);
}

bool LevelManager::IsMoving() const { return IsMainLocation() && movement && isMoving; }

float LevelManager::GetMoveSpeed() const {
  if (dash) return 3.0f;
  const BonusManager* bonuses = GetGameManager() ? GetGameManager()->bonusManager : nullptr;
  const double bonus = bonuses ? bonuses->GetBonus(BonusID::BonusSpeed) : 0.0;
  // The dash speed above replaces base and bonus alike. Here a bonus of 50 adds 0.5, and anything
  // from 100 up adds 1, so a moveSpeed of 1 gives at most 2.
  return moveSpeed + static_cast<float>(std::min(1.0, bonus / 100.0));
}

void LevelManager::EnterDoubleMode() {
  if (Notices* n = GetNotices()) n->MarkStale({Shown::Mode, Shown::Damage});
}

void LevelManager::ExitDoubleMode() {
  if (Notices* n = GetNotices()) n->MarkStale({Shown::Mode, Shown::Damage});
}

void LevelManager::LateUpdate() {
  if (!IsMoving()) return;
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const double d0 = gm->GetDistance();
  // The step is formed in single precision, then added to the double distance.
  const float step = static_cast<float>(DeltaTime()) * GetMoveSpeed() * 0.5f;
  // With moveSpeed 1 and no bonus the army gains 0.5 per second, or 1.5 while dashing. The weekly
  // event is credited with the same step.
  gm->SetDistance(d0 + static_cast<double>(step));
  if (IsMainLocation())
    if (WeeklyEventManager* events = GetWeeklyEventManager())
      events->UpdateEvent(static_cast<double>(step), 1, WeeklyEventType::Distance);
}

// Judges the taps of one period at a time. With no cooldown, 12 taps set the reward to 5 and the
// cooldown to 15, and the same pass lowers them to 4 and 14. Later passes with at least 12 taps
// leave 3, 2, 1 and then 0, so double mode lasts at most four periods, about 8 seconds, and a pass
// with 11 taps or fewer ends it at once.
Routine LevelManager::CheckTapsPerSecond() {
  for (;;) {
    co_await Wait(2.0);
    int32_t cd = tapCoolDown;
    const int32_t t = tempTap;
    if (cd == 0 && t >= 12) {
      tapReward = 5;
      tapCoolDown = 15;
      cd = 15;
    }
    // Triple needs double mode already on from an earlier pass, so a burst of 16 taps in the
    // starting period brings only double. Such a fast period also holds the cooldown at 14 instead
    // of counting it down.
    bool fastForTriple = false;
    if (doubleMode && t >= 16) {
      tapCoolDown = 14;
      fastForTriple = true;
    } else {
      if (t <= 11) tapReward = 0;
      if (cd >= 1) tapCoolDown = cd - 1;
    }
    // The reward drops before the mode is chosen, so a reward of 1 ends the mode in this pass.
    if (tapReward >= 1) --tapReward;
    tempTap = 0;
    if (tapReward > 0) {
      if (!doubleMode) {
        doubleMode = true;
        EnterDoubleMode();
      } else if (fastForTriple && !tripleMode) {
        const BonusManager* bonuses = GetGameManager() ? GetGameManager()->bonusManager : nullptr;
        if (bonuses && bonuses->GetBonus(BonusID::BonusTripleDamage) > 0) {
          tripleMode = true;
          EnterDoubleMode();
        }
      }
    } else if (doubleMode) {
      // Both flags fall together, so triple has to be earned again after the next start of double
      // mode.
      doubleMode = false;
      tripleMode = false;
      ExitDoubleMode();
    }
  }
}

// --- Places -------------------------------------------------------------------------------

Location* LevelManager::FindLocationById(LocationID id) const {
  for (const auto* list : {&goodLocations, &evilLocations})
    for (Location* l : *list)
      if (l && l->locationID == id) return l;
  return nullptr;
}

Location* LevelManager::ArmyLocation(LocationID good, LocationID evil) const {
  return FindLocationById(InVillainMode() ? evil : good);
}

void LevelManager::SetLocation(Location* location) {
  activeLocation = location;
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Location);
}

void LevelManager::SetMainLocation() {
  // An army without a configured main place stays where it is; activeLocation is not set to null.
  if (Location* l = ArmyLocation(LocationID::GoodMain, LocationID::EvilMain)) activeLocation = l;
}

void LevelManager::RefreshLocationList() {
  newLocationsList = InVillainMode() ? evilLocations : goodLocations;
  // The sort and GetNextLocation dereference the entries without a check, so nulls must go first.
  // The stable sort keeps the configured order among places at equal distance.
  std::erase(newLocationsList, nullptr);
  std::stable_sort(newLocationsList.begin(), newLocationsList.end(),
                   [](Location* a, Location* b) { return a->GetLocationDistance() < b->GetLocationDistance(); });
}

// Relies on the ascending order made by RefreshLocationList, which makes the first match the
// nearest. The list must be rebuilt after a change of army or of battle number, since a
// battlefield's distance depends on the latter.
Location* LevelManager::GetNextLocation() const {
  const GameManager* gm = GetGameManager();
  const double distance = gm ? gm->GetDistance() : 0.0;
  for (Location* l : newLocationsList)
    if (l->GetLocationDistance() > distance && !l->IsLocationUnlocked()) return l;
  return nullptr;
}

// Needs an exact match and returns the first in configured order; a battlefield matches by the
// current battle distance.
Location* LevelManager::GetLocationByDistance(int32_t distance, bool evil) const {
  for (Location* l : evil ? evilLocations : goodLocations)
    if (l && l->GetLocationDistance() == distance) return l;
  return nullptr;
}

// Checks both armies, each against its own distance, whichever is in play. Places already open are
// simply saved as open again.
void LevelManager::UnlockLocationsByDistance() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  auto unlock = [](const std::vector<Location*>& list, double armyDistance) {
    for (Location* l : list) {
      if (!l) continue;
      int32_t d = l->locationDistance;
      // Zero means the place opens by other means and is skipped, except for a battlefield, which
      // takes the battle distance: 300 while fewer than three battles are counted.
      if (d == 0) {
        if (!l->IsBattlefield()) continue;
        d = l->GetLocationDistance();
      }
      if (armyDistance >= d) {
        l->UnlockLocation();
        // The partner opens along with this place even if its own distance is 0 or not yet
        // reached.
        if (l->secondLocation) l->secondLocation->UnlockLocation();
      }
    }
  };
  unlock(evilLocations, gm->evilDistance);
  unlock(goodLocations, gm->goodDistance);
}

void LevelManager::Travel(Location* newLocation) {
  GameManager* gm = GetGameManager();
  if (!newLocation || !gm) return;
  // No travel in a boss fight, a swap, another journey, or once a battle is ordered (the
  // prestige reset that ends it sends the army home).
  if (gm->IsInBossMode() || gm->IsSwapping() || travelling || IsInBattleMode()) return;
  // Set before the routine starts, so another Travel during its two waits is ignored.
  travelling = true;
  StartRoutine("TravelRoutine", TravelRoutine(newLocation));
}

Routine LevelManager::TravelRoutine(Location* newLocation) {
  if (Transitioner* t = Transitioner::Find(scene())) t->Play();
  co_await Wait(1.0);
  // The switch comes one second into the transition, and must precede UpdateLocation, which
  // rebuilds for the active place.
  activeLocation = newLocation;
  // The music follows the place with the scene's refresh.
  UpdateLocation();
  if (Notices* n = GetNotices()) n->RequestScreen(ScreenRequest::DefaultTab);
  if (newLocation->locationID == LocationID::GoodEvent || newLocation->locationID == LocationID::EvilEvent)
    if (WeeklyEventManager* events = GetWeeklyEventManager()) events->EnterEventLocation();
  co_await Wait(1.0);
  travelling = false;
}

void LevelManager::TravelToMainGame() { Travel(ArmyLocation(LocationID::GoodMain, LocationID::EvilMain)); }
void LevelManager::TravelToEvent() { Travel(ArmyLocation(LocationID::GoodEvent, LocationID::EvilEvent)); }
void LevelManager::TravelToSeasonal() { Travel(ArmyLocation(LocationID::GoodSeasonal, LocationID::EvilSeasonal)); }

void LevelManager::ReturnHome() {
  // Without a configured home the army keeps its place, but the refresh below still runs.
  if (Location* home = ArmyLocation(LocationID::GoodHome, LocationID::EvilHome)) activeLocation = home;
  UpdateLocation();
}

void LevelManager::UpdateLocation() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  gm->RaiseRefreshGame();
  if (CameraManager* camera = GetCameraManager()) camera->UpdateCamera();
  if (ConversationManager* talk = GetConversationManager()) talk->FinishConversation();
  gm->notices.MarkAllStale();
}

int32_t LevelManager::GetBattleNumber() const { return GetSaveManager()->GetSaveData("BattleNo"); }
// The number lives in the save under this key and is read back on each query, so a new value moves
// the battle distance at once.
void LevelManager::SetBattleNumber(int32_t amount) {
  GetSaveManager()->SaveData("BattleNo", amount);
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Battle);
}

// Five battles give 200 * 5 - 300 = 700 and six give 900; four would give 500 by the formula too,
// while three is lifted from 300 to 500.
int32_t LevelManager::GetBattleDistance() const {
  const int32_t n = GetBattleNumber();
  if (n < 3) return 300;
  if (n < 5) return 500;
  return 200 * n - 300;
}

}  // namespace hs

namespace hs {

// --- The battle between the armies -------------------------------------------------------

void LevelManager::StartResetDistance() {
  if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::RefreshBattleDistance);
}

void LevelManager::ResetDistance() {
  // At 300 the distance is already at its lowest, so no gems are taken.
  if (GetBattleDistance() <= 300) return;
  GameManager* gm = GetGameManager();
  if (gm->GetGems() < kResetDistanceCost) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gems));
    return;
  }
  gm->AddGems(-kResetDistanceCost);
  // With the battle number back at 0 the battlefields open at 300, so an army already that far
  // gets its own opened here. An army at 450 facing a distance of 900 gains its battlefield this
  // way.
  if (gm->evilDistance >= 300)
    if (Location* l = FindLocationById(LocationID::EvilBattle)) l->UnlockLocation();
  if (gm->goodDistance >= 300)
    if (Location* l = FindLocationById(LocationID::GoodBattle)) l->UnlockLocation();
  SetBattleNumber(0);
  gm->notices.MarkStale({Shown::Battle, Shown::Location});
}

void LevelManager::ShowBattleConfirm() {
  if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::Battle);
}

bool LevelManager::EvilVictory() const {
  const EntityManager* em = GetEntityManager();
  // Without an entity manager the battle counts as won by Evil.
  return !em || em->EvilVictory();
}

void LevelManager::QueueStory(const char* line) {
  if (MessageManager* m = GetMessageManager()) m->RequestNewMessage(line);
}

void LevelManager::StartBattle() {
  if (battling || charging || battleOver) return;
  // The restore point is kept before the battle flags or the story change.
  if (GameManager* gm = GetGameManager()) KeepGameRestorePoint(*gm, RestoreKind::Battle);
  // Stays true after battling is set; all three battle flags hold until ResetBattle clears them.
  charging = true;
  // The HUD hides its tabs and its menu buttons while the battle runs.
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Battle);
  StartRoutine("BattleCountDown", BattleCountDown());
  QueueStory("And so a great battle was fought...");
}

Routine LevelManager::BattleCountDown() {
  co_await Wait(4.0);
  if (EntityManager* em = GetEntityManager()) em->StopBattleMovement();
  battling = true;
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Battle);
  const EntityManager* em = GetEntityManager();
  // The damage totals are read once, so both fall times stay fixed however many fighters drop out
  // later.
  const auto g = static_cast<float>(em ? em->GetTotalDPS(false) : 0.0);
  const auto e = static_cast<float>(em ? em->GetTotalDPS(true) : 0.0);
  // Good at 300 against Evil at 100 gives Good 3 seconds per fall, while Evil's 0.33 is raised to
  // 0.5. The stronger army thus loses its fighters more slowly.
  auto clamp = [](float x) { return std::max(std::min(x, 5.0f), 0.5f); };
  // A side without damage falls as fast as the rule allows; x / 0 is +inf or NaN.
  goodFallTime = clamp(e > 0 ? g / e : 5.0f);
  evilFallTime = clamp(g > 0 ? e / g : 5.0f);
  StartRoutine("GoodBattleRoutine", BattleRoutine(false, goodFallTime));
  StartRoutine("EvilBattleRoutine", BattleRoutine(true, evilFallTime));
  QueueStory("A true battle of Good Vs Evil...");
}

Routine LevelManager::BattleRoutine(bool evil, float fallTime) {
  for (;;) {
    // The random part, below one second, is drawn anew for each fall, so the rhythm varies.
    co_await Wait(static_cast<double>(fallTime) + random().Value01() * 0.999999);
    // The other army's routine may have ended the battle during the wait, and then nobody more
    // should fall.
    if (battleOver) co_return;
    EntityManager* em = GetEntityManager();
    const bool empty = !em || em->BattleDie(evil);
    if (empty) {
      BattleVictory();
      co_return;
    }
  }
}

void LevelManager::BattleVictory() {
  if (battleOver) return;
  // Set before anything else so that a second call cannot queue the ending or start the reset
  // routine twice.
  battleOver = true;
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Battle);
  if (EntityManager* em = GetEntityManager()) em->StopBattleMovement();
  // The story's winner comes from EvilVictory, not from which army ran empty first.
  if (EvilVictory()) {
    QueueStory("But, ultimately, Evil triumphed...");
    QueueStory("As it so often does...");
  } else {
    QueueStory("But Evil was held at bay...");
    QueueStory("For now...");
  }
  StartRoutine("BattleOverRoutine", BattleOverRoutine());
}

Routine LevelManager::BattleOverRoutine() {
  // The reset comes ten seconds after the victory, the last two behind the transition; until then
  // the battle flags still block travel and a new battle.
  co_await Wait(8.0);
  if (Transitioner* t = Transitioner::Find(scene())) t->Play();
  co_await Wait(2.0);
  if (GameManager* gm = GetGameManager()) gm->Reset();
}

void LevelManager::ResetBattle() {
  // Cleared before ReturnHome, so the refresh it raises already finds no battle.
  battling = charging = battleOver = false;
  ReturnHome();
}

}  // namespace hs
