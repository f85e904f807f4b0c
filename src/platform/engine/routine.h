// Routines: C++20 coroutines owned by a component and resumed by its scene.
//
//   Routine CoreRoutine() { for (;;) { co_await Wait(1.0); Tick(); } }
//   StartRoutine("CoreRoutine", CoreRoutine());
//
// A started routine runs at once up to its first co_await. Wait(s) resumes it in the
// routine pass of the first later frame whose time has reached start + s (a zero wait is
// the next frame); NextFrame() in the next frame's routine pass; EndOfFrame() at the end
// of the current frame (or of the next one, when it is already ending). A routine stops
// when its body returns, when its owner stops it, or when the owner is disabled or
// destroyed. Routine handles are move-only.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hs {

class Component;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double seconds = 0;                 // set by Wait()
    std::function<bool()> until;        // set by WaitUntil()
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().kind = kind;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Resumes in the first routine pass (from the next frame on) in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

using RoutineId = uint64_t;

// Runs the routines of one scene in a stable order: the order they were started in.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Starts `r` for `owner`, running it up to its first wait. Returns 0 when it finished
  // at once.
  RoutineId Start(Component* owner, std::string name, Routine r, uint64_t frame, int64_t nowMicros);
  void Stop(RoutineId id);
  void StopNamed(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  bool IsRunning(const Component* owner, std::string_view name) const;
  size_t Count() const;
  size_t Count(const Component* owner, std::string_view name) const;

  // The routine pass of a frame: resumes Seconds, NextFrame and Until waits that are due.
  void RunDue(uint64_t frame, int64_t nowMicros);
  // The end-of-frame pass: resumes EndOfFrame waits begun before this pass.
  void RunEndOfFrame(uint64_t frame, int64_t nowMicros);

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    std::string name;
    Routine::Handle h;
    uint64_t suspendSeq = 0;    // order of the last suspension
    uint64_t suspendFrame = 0;  // frame of the last suspension
    int64_t wakeAtMicros = 0;   // for Seconds waits
    WaitKind kind = WaitKind::None;  // the wait it is in (kept here: the passes look at every entry)
    bool stopped = false;
  };
  // A Seconds wait in the heap of timers; `suspendSeq` tells it from a later wait of the same
  // routine.
  struct Timer {
    int64_t wakeAtMicros;
    RoutineId id;
    uint64_t suspendSeq;
    static bool Later(const Timer& a, const Timer& b) {
      return a.wakeAtMicros != b.wakeAtMicros ? a.wakeAtMicros > b.wakeAtMicros : a.id > b.id;
    }
  };
  void Resume(size_t index, uint64_t frame, int64_t nowMicros);
  void Suspended(Entry& e, uint64_t frame, int64_t nowMicros);
  void MarkStopped(Entry& e);
  void Compact();
  void PushTimer(const Timer& t);
  Entry* Find(RoutineId id);  // entries are kept in id order

  std::vector<Entry> entries_;
  RoutineId nextId_ = 0;
  uint64_t seq_ = 0;
  int running_ = 0;  // nesting depth of resumes in progress; compaction waits for 0
  size_t stopped_ = 0;  // entries stopped since the last compaction
  std::vector<RoutineId> endOfFrameWaits_;  // routines that began an EndOfFrame wait
  std::vector<RoutineId> endOfFrameBatch_;  // those the end-of-frame pass in progress resumes
  bool inEndOfFrame_ = false;
  std::vector<Timer> timers_;            // min-heap by wake time (Timer::Later)
  std::vector<RoutineId> pollWaits_;     // NextFrame and WaitUntil waits, looked at every pass
  std::vector<RoutineId> pollBatch_, dueBatch_;  // scratch of the routine pass
  std::vector<Timer> deferred_;          // timers begun this frame, due from the next
  bool inDue_ = false;
};

}  // namespace hs
