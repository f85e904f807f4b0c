// Frame time and wall-clock time. The frame clock is fed by the runner (real frame times
// in a window, a fixed step headless); the wall clock is injectable so tests and headless
// runs can stand on any date and age their calendar with simulated time.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

namespace hs {

// Time of the running game, advanced once per frame by Engine::Step.
class FrameClock {
 public:
  // Starts a new frame that lasted `dt` seconds. A run of equal steps is counted as
  // start + n * dt rather than summed, so a fixed step never drifts (60 steps of 1/60 s
  // make exactly 1 s, 216,000 make exactly one hour).
  void Advance(double dt);
  double Time() const { return time_; }              // seconds since start
  double DeltaTime() const { return delta_; }        // seconds of this frame
  uint64_t FrameCount() const { return frames_; }    // frames begun so far
  int64_t Micros() const { return micros_; }         // Time() in whole microseconds
  int targetFrameRate = 60;  // asked for by the game manager; the windowed runner honours it

 private:
  double time_ = 0;
  int64_t micros_ = 0;
  double delta_ = 0;
  uint64_t frames_ = 0;
  double runStart_ = 0;   // time at which the current run of equal steps began
  double runStep_ = -1;   // the step of that run
  uint64_t runFrames_ = 0;
};

using SystemTime = std::chrono::system_clock::time_point;

// The calendar: UTC now and the local offset at a moment.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual SystemTime NowUtc() const = 0;
  // Seconds east of UTC for local time at `t`.
  virtual int UtcOffsetSeconds(SystemTime t) const = 0;
  SystemTime NowLocalAsUtcFields() const { return NowUtc() + std::chrono::seconds(UtcOffsetSeconds(NowUtc())); }
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  SystemTime NowUtc() const override { return std::chrono::system_clock::now(); }
  int UtcOffsetSeconds(SystemTime t) const override;
};

// A clock that starts at a chosen moment and moves only with the frame clock it follows
// (or by hand with Set / Shift), in a fixed time zone.
class SimulatedWallClock final : public WallClock {
 public:
  SimulatedWallClock(SystemTime start, int utcOffsetSeconds, const FrameClock* follow = nullptr)
      : start_(start), offset_(utcOffsetSeconds), follow_(follow) {}
  SystemTime NowUtc() const override;
  int UtcOffsetSeconds(SystemTime) const override { return offset_; }
  void Set(SystemTime t);                          // jump (also backwards, like a player's clock)
  void Shift(std::chrono::microseconds by) { shift_ += by; }
  void SetUtcOffset(int seconds) { offset_ = seconds; }

 private:
  SystemTime start_;
  std::chrono::microseconds shift_{0};
  int offset_;
  const FrameClock* follow_;
};

// The years a SystemTime (64-bit nanoseconds since 1970) holds whole.
inline constexpr int kMinClockYear = 1678;
inline constexpr int kMaxClockYear = 2261;

// Parses "2026-12-22T10:00:00Z", "2026-12-22T10:00:00+08:00" or "2026-12-22 10:00:00"
// (no zone = UTC). Returns false on anything else.
bool ParseIso8601(const char* text, SystemTime& out, int* utcOffsetSeconds = nullptr);

}  // namespace hs
