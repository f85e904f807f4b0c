/*
 * Keeps the process-wide VIP flag and the two daily counters in step with the save, and compares
 * the device clock with the network time. Start loads the flag, ends an expired card, and keeps or
 * resets the counters by the date of the last start. After that, the grant, cancel and take
 * methods change a value both in memory and in the save. check_time asks on a worker thread and
 * posts the answer to the main-thread queue, where ClockAnswer judges it and lets the next
 * question through.
 */
#include "account/offline_reward.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/game_manager.h"
#include "core/sole_instance.h"
#include "core/network_time.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hs {

OffLineReward* OffLineReward::instance = nullptr;
int32_t OffLineReward::vip_days_30 = 0;
int32_t OffLineReward::ad_limit_int = 0;
int32_t OffLineReward::gem_limit_int = 0;

namespace {

using namespace std::chrono;

// Null while no game manager exists, so each caller tests the result before using it.
SaveManager* Save() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->saveManager : nullptr;
}

// The calendar date (local) of a moment as days since the epoch.
days LocalDay(const WallClock& wall, SystemTime utc) {
  // The offset is added before rounding down, so the day turns at local midnight: 20:00 UTC at +8
  // hours is 04:00 and counts as the next date.
  return floor<days>(utc + seconds(wall.UtcOffsetSeconds(utc))).time_since_epoch();
}

std::string Yyyymmdd(days d) {
  const year_month_day ymd{sys_days{d}};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return buf;
}

std::optional<days> ParseYyyymmdd(const std::string& text) {
  // Only the first eight characters are read. The digit test below comes first because std::stoi
  // throws on text without digits.
  if (text.size() < 8) return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const year_month_day ymd{year{std::stoi(text.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(text.substr(4, 2)))},
                           day{static_cast<unsigned>(std::stoi(text.substr(6, 2)))}};
  // Digits alone do not make a date: "20260231" gets this far and is refused here.
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd}.time_since_epoch();
}

std::optional<SystemTime> DefaultNetworkQuery() {
  NetworkTime& nt = NetworkTime::GetInstance();
  SystemWallClock machine;
  nt.SetClock(&machine);
  nt.GetNetworkTime();
  // The clock is a local of this function, so NetworkTime must not keep its address after the
  // return.
  nt.SetClock(nullptr);
  if (!nt.lastError.empty()) return std::nullopt;
  // initTime is the network time in local terms.
  return nt.initTime - seconds(machine.UtcOffsetSeconds(machine.NowUtc()));
}

}  // namespace

OffLineReward::~OffLineReward() {
  // Waits for a query that still runs, which can take seconds. An answer already in the queue is
  // dropped later by the instance test in check_time.
  if (query_.joinable()) query_.join();
  if (instance == this) instance = nullptr;
}

void OffLineReward::Awake() {
  duplicate_ = !ClaimSoleInstance(instance, *this, SoleScope::Run);
  if (duplicate_) return;
  if (!timeQuery) timeQuery = DefaultNetworkQuery;
}

void OffLineReward::OnDestroy() { ReleaseSoleInstance(instance, *this); }

void OffLineReward::Changed() {
  if (GameManager* gm = GameManager::gameManager) gm->notices.MarkStale(Shown::Adverts);
}

void OffLineReward::Start() {
  if (duplicate_) return;
  SaveManager* save = Save();
  if (!save) return;
  time_wrong_shown = false;
  vip_reward_shown = false;
  const WallClock& wall = engine().wall();
  const int32_t vip = save->GetSaveData("VIP30DAYS");
  if (vip == 1) {
    bool ok = false;
    const std::string end = save->GetSaveDataString("VIP30DAYS_TIME");
    int64_t endSeconds = 0;
    try {
      size_t used = 0;
      endSeconds = std::stoll(end, &used);
      // Trailing characters make the end time unreadable ("123x" uses 3 of 4). An empty text
      // throws in std::stoll and leaves ok false.
      ok = used == end.size();
    } catch (const std::exception&) {
    }
    if (ok && GetTimeStamp(wall.NowUtc()) < endSeconds) {
      vip_days_30 = 1;
    } else {
      // Expired, or an end that cannot be read: the card is over either way.
      if (!ok) Log().warn("VIP card: its end time is unreadable; the card ends");
      vip_days_30 = 0;
      save->SaveData("VIP30DAYS", 0);
      save->Flush();
    }
  } else {
    vip_days_30 = vip;
  }
  // Must run before LAST_LOGIN is rewritten at the end of Start; afterwards the answer would be 0
  // and the counters would not reset.
  const int32_t day = CheckLastLogIn();
  if (day == 1 || day == -1) {
    gem_limit_int = ad_limit_int = 0;
    save->SaveData("GEM_LIMIT", 0);
    save->SaveData("AD_LIMIT", 0);
  } else {
    gem_limit_int = save->GetSaveData("GEM_LIMIT");
    ad_limit_int = save->GetSaveData("AD_LIMIT");
  }
  RefreshUI(save->GetSaveData("dollar"));
  save->SaveDataString("LAST_LOGIN", Yyyymmdd(LocalDay(wall, wall.NowUtc())));
}

// The texts are copies of the counters. TakeGemReward and TakeAdPoint do not rewrite them, so they
// keep the old numbers until the next call here.
void OffLineReward::RefreshUI(int32_t dollarInt) {
  gem_limit_text = std::to_string(gem_limit_int) + "/" + std::to_string(kGemLimit);
  ad_limit_text = std::to_string(ad_limit_int) + "/" + std::to_string(kAdLimit);
  ad_count_text = std::to_string(dollarInt);
  Changed();
}

int64_t OffLineReward::GetTimeStamp(SystemTime utc) { return duration_cast<seconds>(utc.time_since_epoch()).count(); }

int32_t OffLineReward::CheckLastLogIn() const {
  SaveManager* save = Save();
  if (!save) return -1;
  const std::string last = save->GetSaveDataString("LAST_LOGIN");
  if (last.empty()) return -1;
  const auto lastDay = ParseYyyymmdd(last);
  if (!lastDay) {
    Log().warn("LAST_LOGIN is not a date; the daily counters start again");
    return -1;
  }
  const WallClock& wall = engine().wall();
  // Counts calendar dates, not spans of 24 hours: a start at 23:59 and another at 00:01 are one
  // day apart.
  const auto between = (LocalDay(wall, wall.NowUtc()) - *lastDay).count();
  if (between == 1) return 1;
  if (between == 0) return 0;
  return -1;
}

void OffLineReward::OnApplicationPause(bool paused) {
  if (!paused && !duplicate_) check_time();
}

void OffLineReward::check_time() {
  // The flag is tested and set in one step. It stays set until ClockAnswer runs on the main-thread
  // queue, not just until the worker ends.
  if (queryRunning_.exchange(true)) return;  // one question at a time
  if (query_.joinable()) query_.join();
  MainThreadQueue& queue = engine().queue();
  const WallClock& wall = engine().wall();
  TimeQuery ask = timeQuery ? timeQuery : TimeQuery(DefaultNetworkQuery);
  OffLineReward* self = this;
  query_ = std::jthread([self, ask, &queue, &wall] {
    std::optional<SystemTime> network;
    // An exception that left the thread function would end the process. Caught here, it becomes an
    // empty answer that is still posted, so ClockAnswer can clear the running flag.
    try {
      network = ask();
    } catch (const std::exception& e) {
      Log().warn("clock check: the time query failed: {}", e.what());
    }
    queue.Post([self, network, &wall] {
      // The instance may be gone by now (the scene closed): then nobody asked any more.
      if (instance != self) return;
      self->ClockAnswer(network, wall.NowUtc());
    });
  });
}

void OffLineReward::ClockAnswer(std::optional<SystemTime> network, SystemTime deviceAtAnswer) {
  // Cleared before the early return, so a failed query does not block the next one.
  queryRunning_ = false;
  if (!network) {
    Log().info("clock check: no network time; the device clock is taken as it is");
    return;
  }
  // Positive when the device is ahead: 10:06:00 against 10:00:00 gives 360, over the 300 allowed.
  // Exactly 300 passes.
  const double off = duration<double>(deviceAtAnswer - *network).count();
  if (off > kClockToleranceSeconds || off < -kClockToleranceSeconds) {
    Log().warn("clock check: the device clock is {:.0f} s off the network time", off);
    time_wrong_shown = true;
    Changed();
  }
}

void OffLineReward::Quit() { engine().Quit(); }

std::string OffLineReward::ToDataTime(int64_t s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>((s / 3600) % 60),
                static_cast<long long>((s / 60) % 60), static_cast<long long>(s % 60));
  return buf;
}

std::optional<SystemTime> OffLineReward::FormattingGMT(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> std::get_time(&tm, "%a, %d %b %Y %H:%M:%S");
  std::string zone;
  in >> zone;
  int offset = 0;
  // A date without a zone fails at the zone read and leaves it empty, so it goes on to the ISO
  // parser.
  bool ok = !in.fail() || !zone.empty();
  if (ok) {
    if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
      // "+0800" gives 28800 seconds, subtracted at the end: 10:00:00 +0800 becomes 02:00:00 UTC.
      offset = (std::stoi(zone.substr(1, 2)) * 3600 + std::stoi(zone.substr(3, 2)) * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
      std::string upper;
      for (char c : zone) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      ok = upper == "GMT" || upper == "UTC";
    }
  }
  if (!ok || tm.tm_year == 0) {
    // The general date parser: the ISO forms.
    SystemTime t;
    if (ParseIso8601(text.c_str(), t)) return t;
    Log().warn("时间转换错误...");
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so December arrives as 11.
  const sys_days d = year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} / day{static_cast<unsigned>(tm.tm_mday)};
  return SystemTime(d) + hours(tm.tm_hour) + minutes(tm.tm_min) + seconds(tm.tm_sec) - seconds(offset);
}

void OffLineReward::GrantVipCard() {
  SaveManager* save = Save();
  if (!save) return;
  save->SaveData("VIP30DAYS", 1);
  // Counted from now, so a grant during an active card restarts the 30 days instead of adding to
  // them.
  save->SaveDataString("VIP30DAYS_TIME", std::to_string(GetTimeStamp(engine().wall().NowUtc()) + kVipSeconds));
  vip_days_30 = 1;
  save->Flush();
  vip_reward_shown = true;
  Changed();
}

// The saved end time stays; Start does not read it while the saved flag is 0.
void OffLineReward::CancelVipCard() {
  vip_days_30 = 0;
  if (SaveManager* save = Save()) save->SaveData("VIP30DAYS", 0);
  Changed();
}

bool OffLineReward::TakeGemReward() {
  // The fortieth reward raises the counter from 39 to 40 and returns true; the next call is
  // refused.
  if (gem_limit_int >= kGemLimit) return false;
  ++gem_limit_int;
  if (SaveManager* save = Save()) save->SaveData("GEM_LIMIT", gem_limit_int);
  Changed();
  return true;
}

bool OffLineReward::TakeAdPoint() {
  if (ad_limit_int >= kAdLimit) return false;
  ++ad_limit_int;
  if (SaveManager* save = Save()) save->SaveData("AD_LIMIT", ad_limit_int);
  return true;
}

}  // namespace hs
