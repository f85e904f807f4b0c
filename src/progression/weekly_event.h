// The weekly event: each calendar week (weeks start on Wednesday, in UTC) one configured
// event runs, chosen in turn by the week number. Doing its action (killing bosses or
// enemies, walking, winning battles) earns tokens shared by both armies; its rewards form
// a ladder of tiers claimed one after another. A new week starts the next event from 0.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "data/enum_names.h"
#include "platform/engine/clock.h"
#include "platform/store/preference_store.h"

namespace hs {

class Reward;
class IAPItem;

enum class WeeklyEventType : int32_t { None = 0, BossKills = 1, EnemyKills = 2, Distance = 3, Battles = 4 };
std::span<const EnumName<WeeklyEventType>> WeeklyEventTypeNames();

class WeeklyEvent : public Cloneable<WeeklyEvent, GameClass> {
 public:
  WeeklyEventType weeklyEventType = WeeklyEventType::None;  // the action counted; the event's identity
  std::string eventTitle, eventDesc, eventAmountForAction;
  std::vector<Reward*> eventRewards;  // the tiers in claim order, priced in tokens
  std::string eventCurrencyIcon, eventButton;
  double subAmountToCheck = 0;        // how much of the action makes one token step
  std::string bundleId;               // the catalogue id of the event's own bundle
  const IAPItem* iapItem = nullptr;   // that bundle, once the catalogue is built

  // Tier `number`, or none past the end.
  Reward* GetEventRewardByNumber(int32_t number) const;
  bool AllPrizesClaimed() const;
};

class WeeklyEventManager : public Cloneable<WeeklyEventManager, GameClass> {
 public:
  std::vector<WeeklyEvent*> weeklyEvents;  // the rotation
  bool shownEventPanel = false;            // the event's news page is still to be shown (not saved)

  // The week of the year of `utc`: weeks start on Wednesday; week 1 starts on the first
  // Wednesday on or after 1 January, earlier days belong to the previous year's last week.
  static int32_t WeekNumber(SystemTime utc);
  int32_t GetWeekNum() const;
  bool CheckForNewEvent() const;
  void CreateNewEvent();
  void CheckToStartNewEvent();
  void Initialize();
  WeeklyEvent* GetActiveWeeklyEvent() const;
  std::string GetWeeklyEventCurrencyIcon() const;
  std::string GetWeeklyEventButton() const;
  // One call adds at most one token step; the surplus of a long step is dropped.
  void UpdateEvent(double subAmount, int32_t amount, WeeklyEventType eventTypeToCheck);
  void IncreaseWeeklyEventAmount(int32_t amount, WeeklyEventType eventTypeToCheck);
  void IncreaseWeeklyEventNoCheck(int32_t amount);
  int32_t GetWeeklyEventAmount() const;
  void SaveWeeklyEventAmount(int32_t n);
  double GetSubAmount() const;
  void SaveSubAmount(double x);
  int32_t GetWeeklyEventReward() const;
  void SaveWeeklyEventReward(int32_t n);
  bool IsEventRewardClaimed(int32_t number) const { return number < GetWeeklyEventReward(); }
  // The claim dialog of the next unclaimed tier, if there is one.
  void ClaimReward();
  // Claims the running event's own bundle (its rewards); nothing while no event runs.
  void BuyWeeklyEventPackage();
  // The next Wednesday 00:00 UTC after today (a full week ahead on a Wednesday).
  static SystemTime NextUpdateAfter(SystemTime utc);
  SystemTime DateOfNextUpdate() const;
  // Whole seconds to the next update.
  int32_t TimeToNextUpdate() const;
  bool ShouldShowEventPanel() const { return shownEventPanel; }
  void ShowEventPanel() { shownEventPanel = false; }
  // Arriving at an event place: a new week's event starts; its news page shows once.
  void EnterEventLocation();

 private:
  void Changed() const;
  PrefKey storedKey_{"StoredWeeklyEvent"};  // read at every kill and every step walked
};

}  // namespace hs
