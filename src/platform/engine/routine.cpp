#include "platform/engine/routine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace hs {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, std::string name, Routine r, uint64_t frame, int64_t nowMicros) {
  auto h = r.Release();
  if (!h) return 0;
  entries_.push_back(Entry{++nextId_, owner, std::move(name), h});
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
  if (p.kind == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
  if (p.kind == WaitKind::Seconds) {
    const double s = std::isfinite(p.seconds) && p.seconds > 0 ? p.seconds : 0;
    e.wakeAtMicros = nowMicros + static_cast<int64_t>(std::llround(s * 1e6));
  }
}

void RoutineScheduler::MarkStopped(Entry& e) {
  if (e.stopped) return;
  e.stopped = true;
  ++stopped_;
}

void RoutineScheduler::Compact() {
  if (stopped_ == 0) return;  // nothing to take out (the common frame)
  stopped_ = 0;
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it)
    if (it->h) it->h.destroy();
  entries_.erase(dead, entries_.end());
}

void RoutineScheduler::RunDue(uint64_t frame, int64_t nowMicros) {
  const uint64_t passSeq = seq_;
  ++running_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || e.suspendSeq > passSeq || e.suspendFrame >= frame) continue;
    bool due = false;
    switch (e.kind) {
      case WaitKind::Seconds: due = nowMicros >= e.wakeAtMicros; break;
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Until: {
        auto& until = e.h.promise().until;
        due = !until || until();
        break;
      }
      default: break;
    }
    if (due) Resume(i, frame, nowMicros);
  }
  --running_;
  if (running_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame, int64_t nowMicros) {
  // Few routines ever wait for the end of a frame: most frames have none to look for.
  if (!endOfFrameWaits_) return;
  endOfFrameWaits_ = false;
  const uint64_t passSeq = seq_;
  ++running_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || e.kind != WaitKind::EndOfFrame) continue;
    if (e.suspendSeq > passSeq) endOfFrameWaits_ = true;  // begun during this pass: the next one
    else Resume(i, frame, nowMicros);
  }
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
