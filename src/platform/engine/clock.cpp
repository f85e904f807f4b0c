/*
 * Keeps the game's frame time, supplies real and simulated calendar time, and parses ISO date
 * texts. A simulated clock adds its start, a manual shift and the time of the frame clock it
 * follows, so it ages as that clock is advanced.
 */
#include "platform/engine/clock.h"

#include <cctype>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace hs {

void FrameClock::Advance(double dt) {
  // The negated test also catches NaN. A bad step becomes 0 but still counts as a frame.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  delta_ = dt;
  // A changed step starts a new run from the time reached: 0.5, 0.5, 0.25 gives 1.0 + 1 x 0.25 =
  // 1.25.
  if (dt != runStep_) {
    runStart_ = time_;
    runStep_ = dt;
    runFrames_ = 0;
  }
  ++runFrames_;
  time_ = runStart_ + static_cast<double>(runFrames_) * dt;
  micros_ = std::llround(time_ * 1e6);
  ++frames_;
}

int SystemWallClock::UtcOffsetSeconds(SystemTime t) const {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  return static_cast<int>(local.tm_gmtoff);
}

SystemTime SimulatedWallClock::NowUtc() const {
  auto t = start_ + std::chrono::duration_cast<SystemTime::duration>(shift_);
  if (follow_) t += std::chrono::duration_cast<SystemTime::duration>(std::chrono::microseconds(follow_->Micros()));
  return t;
}

void SimulatedWallClock::Set(SystemTime t) {
  auto elapsed = follow_ ? std::chrono::microseconds(follow_->Micros()) : std::chrono::microseconds(0);
  // NowUtc adds the followed time again, so it is taken off here: 100 s past start, set at 10 s,
  // stores 90.
  shift_ = std::chrono::duration_cast<std::chrono::microseconds>(t - start_) - elapsed;
}

bool ParseIso8601(const char* text, SystemTime& out, int* utcOffsetSeconds) {
  int y, mo, d, h = 0, mi = 0, s = 0, n = 0;
  char sep = 0;
  // %n is not counted in the result, hence 7 for eight arguments.
  if (std::sscanf(text, "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &n) != 7) return false;
  if (sep != 'T' && sep != ' ') return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  // The clock counts nanoseconds in 64 bits: about 1678 to 2262. Whole years inside that.
  if (y < kMinClockYear || y > kMaxClockYear) return false;
  const char* rest = text + n;
  int offset = 0;
  if (*rest == 'Z') {
    ++rest;
  } else if (*rest == '+' || *rest == '-') {
    int oh = 0, om = 0, m = 0;
    if (std::sscanf(rest + 1, "%2d:%2d%n", &oh, &om, &m) != 2) return false;
    // %2d would accept a sign or a space, so the first character must be a digit.
    if (oh < 0 || oh > 14 || om < 0 || om > 59 || !std::isdigit(static_cast<unsigned char>(rest[1]))) return false;
    offset = (oh * 3600 + om * 60) * (*rest == '-' ? -1 : 1);
    rest += 1 + m;
  }
  if (*rest != 0) return false;
  using namespace std::chrono;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Rejects days the month lacks, such as 30 February.
  if (!ymd.ok()) return false;
  // 10:00 at +08:00 becomes 02:00 UTC.
  out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} - seconds{offset};
  if (utcOffsetSeconds) *utcOffsetSeconds = offset;
  return true;
}

}  // namespace hs
