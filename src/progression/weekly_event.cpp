/*
 * Runs an event that changes every Wednesday at midnight UTC. The week number is compared with the
 * saved one, and a difference picks the next event from the list and sets the saved counters back
 * to zero. Reported deeds pass through UpdateEvent, which gathers partial progress and turns it
 * into event currency once the event's threshold is reached. The state that counts lives in the
 * save: the stored event type, the week, the amount, the partial progress and the index of the
 * next reward.
 */
#include "progression/weekly_event.h"

#include <array>
#include <chrono>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "progression/reward.h"
#include "services/bundles.h"

namespace hs {

namespace {

using namespace std::chrono;

constexpr std::array<EnumName<WeeklyEventType>, 5> kTypes{{{WeeklyEventType::None, "None"},
                                                            {WeeklyEventType::BossKills, "BossKills"},
                                                            {WeeklyEventType::EnemyKills, "EnemyKills"},
                                                            {WeeklyEventType::Distance, "Distance"},
                                                            {WeeklyEventType::Battles, "Battles"}}};

// The first Wednesday on or after 1 January of `y`.
sys_days FirstWednesday(year y) {
  const sys_days jan1{y / January / 1};
  const unsigned wd = weekday{jan1}.c_encoding();  // Sunday 0
  // The added 7 keeps the unsigned subtraction from wrapping for Thursday to Saturday. If 1
  // January is a Wednesday the result is 7 % 7 = 0 days; if it is a Thursday it is 6 % 7 = 6, so 7
  // January.
  return jan1 + days{(3 + 7 - wd) % 7};
}

}  // namespace

std::span<const EnumName<WeeklyEventType>> WeeklyEventTypeNames() { return kTypes; }

Reward* WeeklyEvent::GetEventRewardByNumber(int32_t number) const {
  if (number < 0 || number >= static_cast<int32_t>(eventRewards.size())) return nullptr;
  return eventRewards[static_cast<size_t>(number)];
}

// The saved reward number is the index of the next prize, so reaching the list's size means none
// is left. Without a manager the answer is also true.
bool WeeklyEvent::AllPrizesClaimed() const {
  const WeeklyEventManager* events = GetWeeklyEventManager();
  return !events || events->GetWeeklyEventReward() >= static_cast<int32_t>(eventRewards.size());
}

// Days before the year's first Wednesday belong to the previous year's count. 6 January 2026 is
// 370 days after 1 January 2025, so 370 / 7 + 1 = week 53, and 7 January 2026 is week 1.
int32_t WeeklyEventManager::WeekNumber(SystemTime utc) {
  const sys_days today = floor<days>(utc);
  year y = year_month_day{today}.year();
  sys_days first = FirstWednesday(y);
  if (today < first) {
    --y;
    first = FirstWednesday(y);
  }
  return static_cast<int32_t>((today - first).count() / 7) + 1;
}

int32_t WeeklyEventManager::GetWeekNum() const { return WeekNumber(engine().wall().NowUtc()); }

bool WeeklyEventManager::CheckForNewEvent() const {
  // Tests for a different week, not a later one, because the number falls back to 1 at the start
  // of a year.
  return GetSaveManager()->GetSaveData("LastWeeklyEvent") != GetWeekNum();
}

void WeeklyEventManager::CreateNewEvent() {
  const int32_t w = GetWeekNum();
  SaveManager* save = GetSaveManager();
  if (!weeklyEvents.empty()) {
    // The week number picks the event in rotation: week 6 with four events gives index 2. An empty
    // list leaves the stored event as it was, while the week and the counters are still written.
    const WeeklyEvent* e = weeklyEvents[static_cast<size_t>(w) % weeklyEvents.size()];
    save->SaveData("StoredWeeklyEvent", static_cast<int32_t>(e->weeklyEventType));
  }
  // Saving the week is what makes CheckForNewEvent false until the number changes, so the counters
  // below are not cleared again on the next check.
  save->SaveData("LastWeeklyEvent", w);
  SaveWeeklyEventReward(0);
  SaveWeeklyEventAmount(0);
  SaveSubAmount(0);
  shownEventPanel = true;
  Changed();
}

void WeeklyEventManager::CheckToStartNewEvent() {
  if (CheckForNewEvent()) CreateNewEvent();
}

void WeeklyEventManager::Initialize() {
  CheckToStartNewEvent();
  // The first visit of an event place in this run shows the event's news page.
  shownEventPanel = true;
}

// Looks the event up by its saved type, so reordering the list does not change the event under
// way. A type that no event has gives null, and the callers here then do nothing or return an
// empty string.
WeeklyEvent* WeeklyEventManager::GetActiveWeeklyEvent() const {
  const auto stored = static_cast<WeeklyEventType>(GetSaveManager()->GetSaveData(storedKey_));
  for (WeeklyEvent* e : weeklyEvents)
    if (e->weeklyEventType == stored) return e;
  return nullptr;
}

std::string WeeklyEventManager::GetWeeklyEventCurrencyIcon() const {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  return e ? e->eventCurrencyIcon : std::string();
}

std::string WeeklyEventManager::GetWeeklyEventButton() const {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  return e ? e->eventButton : std::string();
}

void WeeklyEventManager::UpdateEvent(double subAmount, int32_t amount, WeeklyEventType eventTypeToCheck) {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  const GameManager* gm = GetGameManager();
  // A deed of another type than the running event's is ignored without touching the save.
  if (!e || !gm || !gm->CanPlayerPlayEvents() || e->weeklyEventType != eventTypeToCheck) return;
  const double progress = GetSubAmount() + subAmount;
  // With a threshold of 100, 90 saved plus 15 reaches 105: the amount is added once and the
  // partial count restarts at 0, so the extra 5 are not carried over. Below the threshold the sum
  // is saved.
  if (progress >= e->subAmountToCheck) {
    SaveSubAmount(0);
    IncreaseWeeklyEventAmount(amount, eventTypeToCheck);
  } else {
    SaveSubAmount(progress);
  }
}

void WeeklyEventManager::IncreaseWeeklyEventAmount(int32_t amount, WeeklyEventType eventTypeToCheck) {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  if (!e || e->weeklyEventType != eventTypeToCheck) return;
  IncreaseWeeklyEventNoCheck(amount);
}

// Adds to whichever event is running, without looking at its type.
void WeeklyEventManager::IncreaseWeeklyEventNoCheck(int32_t amount) {
  SaveWeeklyEventAmount(GetWeeklyEventAmount() + amount);
  if (GameManager* gm = GetGameManager()) gm->UpdateCurrency();
}

int32_t WeeklyEventManager::GetWeeklyEventAmount() const { return GetSaveManager()->GetSaveData("WeeklyEventCurrent"); }
void WeeklyEventManager::SaveWeeklyEventAmount(int32_t n) {
  GetSaveManager()->SaveData("WeeklyEventCurrent", n);
  Changed();
}
double WeeklyEventManager::GetSubAmount() const { return GetSaveManager()->GetSaveDataDouble("WeeklyEventSub"); }
// Partial progress is saved without Changed(), unlike the amount and the reward number, so small
// steps do not refresh the event display.
void WeeklyEventManager::SaveSubAmount(double x) { GetSaveManager()->SaveDataDouble("WeeklyEventSub", x); }
int32_t WeeklyEventManager::GetWeeklyEventReward() const { return GetSaveManager()->GetSaveData("WeeklyEventReward"); }
void WeeklyEventManager::SaveWeeklyEventReward(int32_t n) {
  GetSaveManager()->SaveData("WeeklyEventReward", n);
  Changed();
}

// Asks for the claim dialog for the next prize and does not move the reward number itself. Once
// that number is past the last prize the lookup gives null and no dialog appears.
void WeeklyEventManager::ClaimReward() {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  GameManager* gm = GetGameManager();
  if (!e || !gm) return;
  if (const Reward* next = e->GetEventRewardByNumber(GetWeeklyEventReward())) {
    NotificationRequest r{NotificationType::ClaimReward};
    r.reward = next;
    gm->notices.ShowNotification(r);
  }
}

void WeeklyEventManager::BuyWeeklyEventPackage() {
  const WeeklyEvent* e = GetActiveWeeklyEvent();
  if (e && e->iapItem) e->iapItem->ClaimReward();
}

SystemTime WeeklyEventManager::NextUpdateAfter(SystemTime utc) {
  const sys_days today = floor<days>(utc);
  const int d = static_cast<int>(weekday{today}.c_encoding());
  // The result lies after today even on the changeover day: Wednesday (3) adds 7 days, Tuesday (2)
  // adds 1, Sunday (0) adds 3 and Saturday (6) adds 4.
  return today + days{d < 3 ? 3 - d : 10 - d};
}

SystemTime WeeklyEventManager::DateOfNextUpdate() const { return NextUpdateAfter(engine().wall().NowUtc()); }

int32_t WeeklyEventManager::TimeToNextUpdate() const {
  const auto left = duration_cast<seconds>(DateOfNextUpdate() - engine().wall().NowUtc()).count();
  // The clock is read twice, so midnight can pass between the reads; a negative remainder becomes
  // 0.
  return static_cast<int32_t>(left < 0 ? 0 : left);
}

void WeeklyEventManager::EnterEventLocation() {
  // Must run before the flag is tested, since starting a new event sets shownEventPanel, which
  // here means the news page is still due.
  CheckToStartNewEvent();
  if (!shownEventPanel) return;
  if (GameManager* gm = GetGameManager()) gm->notices.RequestScreen(ScreenRequest::NewsPanel);
  ShowEventPanel();
}

void WeeklyEventManager::Changed() const {
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Events);
}

}  // namespace hs
