#include "platform/engine/routine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace hs {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, std::string name, Routine r, uint64_t frame, int64_t nowMicros) {
  auto h = r.Release();
  if (!h) return 0;
  entries_.push_back(Entry{++nextId_, owner, std::move(name), h});
  if (owner) ++owner->liveRoutines_;
  const RoutineId id = nextId_;
  Resume(entries_.size() - 1, frame, nowMicros);
  return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Resume(size_t index, uint64_t frame, int64_t nowMicros) {
  auto h = entries_[index].h;
  h.promise().kind = WaitKind::None;
  ++running_;
  h.resume();
  --running_;
  // The vector may have grown while the routine ran, never shrunk (compaction waits for the
  // outermost resume): the entry is still at `index`.
  Entry& e = entries_[index];
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log().error("routine '{}' stopped by an error: {}", e.name, ex.what());
    } catch (...) {
      Log().error("routine '{}' stopped by an unknown error", e.name);
    }
    MarkStopped(e);
  }
  if (h.done()) MarkStopped(e);
  if (!e.stopped) Suspended(e, frame, nowMicros);
  if (running_ == 0) Compact();
}

void RoutineScheduler::Suspended(Entry& e, uint64_t frame, int64_t nowMicros) {
  e.suspendSeq = ++seq_;
  e.suspendFrame = frame;
  auto& p = e.h.promise();
  e.kind = p.kind;
  if (p.kind == WaitKind::EndOfFrame) endOfFrameWaits_.push_back(e.id);
  if (p.kind == WaitKind::NextFrame || p.kind == WaitKind::Until) pollWaits_.push_back(e.id);
  if (p.kind == WaitKind::Seconds) {
    const double s = std::isfinite(p.seconds) && p.seconds > 0 ? p.seconds : 0;
    e.wakeAtMicros = nowMicros + static_cast<int64_t>(std::llround(s * 1e6));
    PushTimer(Timer{e.wakeAtMicros, e.id, e.suspendSeq});
  }
}

void RoutineScheduler::PushTimer(const Timer& t) {
  timers_.push_back(t);
  std::push_heap(timers_.begin(), timers_.end(), Timer::Later);
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::MarkStopped(Entry& e) {
  if (e.stopped) return;
  e.stopped = true;
  ++stopped_;
  if (e.owner) --e.owner->liveRoutines_;
}

void RoutineScheduler::Compact() {
  if (stopped_ == 0) return;  // nothing to take out (the common frame)
  stopped_ = 0;
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it)
    if (it->h) it->h.destroy();
  entries_.erase(dead, entries_.end());
}

// The routines that may be due are gathered first: the timed waits that have come due (from
// a heap ordered by wake time) and every NextFrame and WaitUntil wait. They are then resumed
// in the order their routines started (the order of their ids and of the entries), each
// checked as it is reached, so the outcome is that of one walk over every routine.
void RoutineScheduler::RunDue(uint64_t frame, int64_t nowMicros) {
  if (inDue_) return;
  inDue_ = true;
  const uint64_t passSeq = seq_;
  dueBatch_.clear();
  deferred_.clear();
  while (!timers_.empty() && timers_.front().wakeAtMicros <= nowMicros) {
    const Timer t = timers_.front();
    std::pop_heap(timers_.begin(), timers_.end(), Timer::Later);
    timers_.pop_back();
    const Entry* e = Find(t.id);
    // A timer whose routine stopped or began another wait since is left out.
    if (!e || e->stopped || e->kind != WaitKind::Seconds || e->suspendSeq != t.suspendSeq) continue;
    if (e->suspendFrame >= frame) deferred_.push_back(t);  // began this frame: due from the next
    else dueBatch_.push_back(t.id);
  }
  pollBatch_.swap(pollWaits_);
  pollWaits_.clear();
  dueBatch_.insert(dueBatch_.end(), pollBatch_.begin(), pollBatch_.end());
  pollBatch_.clear();
  std::sort(dueBatch_.begin(), dueBatch_.end());
  dueBatch_.erase(std::unique(dueBatch_.begin(), dueBatch_.end()), dueBatch_.end());
  ++running_;
  for (const RoutineId id : dueBatch_) {
    Entry* e = Find(id);
    if (!e || e->stopped || e->suspendSeq > passSeq) continue;
    const bool polled = e->kind == WaitKind::NextFrame || e->kind == WaitKind::Until;
    if (e->suspendFrame >= frame) {
      if (polled) pollWaits_.push_back(id);
      continue;
    }
    bool due = false;
    switch (e->kind) {
      case WaitKind::Seconds: due = nowMicros >= e->wakeAtMicros; break;
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Until: {
        auto& until = e->h.promise().until;
        due = !until || until();
        break;
      }
      default: break;
    }
    if (due) Resume(static_cast<size_t>(e - entries_.data()), frame, nowMicros);
    else if (polled) pollWaits_.push_back(id);  // e may be stale after a resume: not read again
  }
  --running_;
  for (const Timer& t : deferred_) PushTimer(t);
  // Timers of routines that stopped early are dropped as they come due; far-off ones would
  // pile up, so the heap is rebuilt from the live routines when it grows well past them.
  if (timers_.size() > 64 + 2 * entries_.size()) {
    timers_.clear();
    for (const Entry& e : entries_)
      if (!e.stopped && e.kind == WaitKind::Seconds) timers_.push_back(Timer{e.wakeAtMicros, e.id, e.suspendSeq});
    std::make_heap(timers_.begin(), timers_.end(), Timer::Later);
  }
  inDue_ = false;
  if (running_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame, int64_t nowMicros) {
  // Only the routines that began such a wait before this pass are looked at (few, against
  // every routine of the scene), in the order they were started: entries are kept in that
  // order, which is also the order of their ids. Waits begun during the pass are the next
  // pass's.
  if (endOfFrameWaits_.empty() || inEndOfFrame_) return;
  inEndOfFrame_ = true;
  endOfFrameBatch_.swap(endOfFrameWaits_);
  endOfFrameWaits_.clear();
  std::sort(endOfFrameBatch_.begin(), endOfFrameBatch_.end());
  const uint64_t passSeq = seq_;
  ++running_;
  for (const RoutineId id : endOfFrameBatch_) {
    const Entry* e = Find(id);
    if (!e || e->stopped || e->kind != WaitKind::EndOfFrame || e->suspendSeq > passSeq) continue;
    Resume(static_cast<size_t>(e - entries_.data()), frame, nowMicros);
  }
  endOfFrameBatch_.clear();
  inEndOfFrame_ = false;
  --running_;
  if (running_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) MarkStopped(e);
  if (running_ == 0) Compact();
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == owner && e.name == name) MarkStopped(e);
  if (running_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner && owner->liveRoutines_ == 0) return;  // the common case: a component without routines
  for (auto& e : entries_)
    if (e.owner == owner) MarkStopped(e);
  if (running_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
  return Count(owner, name) > 0;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

size_t RoutineScheduler::Count(const Component* owner, std::string_view name) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.stopped && e.owner == owner && e.name == name;
  }));
}

}  // namespace hs
