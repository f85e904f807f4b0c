/*
 * Collects callables under a mutex and runs them outside it, swapping the list out first so that
 * running work can call Post without a deadlock.
 */
#include "platform/engine/main_thread_queue.h"

namespace hs {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace hs
