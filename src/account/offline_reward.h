// The publisher-side state that the advert and gift-code features consult: the monthly VIP
// card, the two daily counters that cap advert rewards, their texts on the points panel, the
// day-change test at start, and the device-clock check on resume (the clock-error panel).
// One instance for the whole run: it survives scene changes and a later duplicate destroys
// itself. The counters and the VIP flag are process-wide values, read without the instance.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/game_class.h"
#include "platform/engine/clock.h"

namespace hs {

class OffLineReward : public Cloneable<OffLineReward, GameClass> {
 public:
  OffLineReward() = default;
  // A copy is configuration only (the query); it starts with no query running.
  OffLineReward(const OffLineReward& o) : Cloneable(o), timeQuery(o.timeQuery) {}
  ~OffLineReward() override;

  static OffLineReward* instance;
  // 1 = the VIP card is active (set at start from the store, by a grant and by a cancel).
  static int32_t vip_days_30;
  // Advert points earned today and gem rewards taken today (loaded at start, counted by
  // the advert rewards; reset at the first start of a new day).
  static int32_t ad_limit_int;
  static int32_t gem_limit_int;

  static constexpr int32_t kGemLimit = 40;
  static constexpr int32_t kAdLimit = 35;
  static constexpr int64_t kVipSeconds = 2592000;       // 30 days
  static constexpr double kClockToleranceSeconds = 300;  // device clock against network time

  // What the points panel shows (written by RefreshUI).
  std::string gem_limit_text, ad_limit_text, ad_count_text;
  // The clock-error panel and the VIP panel are shown (the screen reads these).
  bool time_wrong_shown = false;
  bool vip_reward_shown = false;

  // The network time as UTC, or none when the query failed. Runs on a worker thread and may
  // block for seconds. The default asks the network time service.
  using TimeQuery = std::function<std::optional<SystemTime>()>;
  TimeQuery timeQuery;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // gem_limit_text = gem_limit_int + "/40", ad_limit_text = ad_limit_int + "/35",
  // ad_count_text = dollarInt.
  void RefreshUI(int32_t dollarInt);
  // Unix seconds (UTC) of a moment.
  static int64_t GetTimeStamp(SystemTime utc);
  // 1 when the last start was yesterday, 0 when today, -1 when never, two days or more
  // ago, or in the future (local calendar dates).
  int32_t CheckLastLogIn() const;
  // Asks for the network time on a worker thread; the answer, handed over through the
  // main-thread queue, shows the clock-error panel when the device clock is off by more
  // than the tolerance. A failed query passes: no network is not a wrong clock.
  void check_time();
  bool ClockCheckRunning() const { return queryRunning_.load(); }
  // The clock-error panel's button: ends the application.
  void Quit();
  // "H:MM:SS" with hours modulo 60.
  static std::string ToDataTime(int64_t seconds);
  // Parses a web date ("Tue, 22 Dec 2026 10:00:00 GMT", "... +0800") into UTC; none when
  // it cannot be read (logged with "时间转换错误...").
  static std::optional<SystemTime> FormattingGMT(const std::string& text);
  void OnClickNormalReward() {}
  void OnClickFiveReward() {}

  // The VIP card: granted for 30 days from now, or ended by the cancel code.
  void GrantVipCard();
  void CancelVipCard();
  static bool VipActive() { return vip_days_30 == 1; }
  // One gem reward of today, while fewer than 40 were taken: counted and saved, true.
  bool TakeGemReward();
  // One advert point of today, while fewer than 35 were earned: counted and saved, true.
  bool TakeAdPoint();

 private:
  void ClockAnswer(std::optional<SystemTime> network, SystemTime deviceAtAnswer);
  void Changed();

  std::jthread query_;
  std::atomic<bool> queryRunning_{false};
  bool duplicate_ = false;
};

}  // namespace hs
