// Work handed to the main thread by other threads (advert callbacks, network answers).
// Post may be called from any thread; Drain runs on the main thread at the start of a
// frame and runs what was posted before it began, in order.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace hs {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs the work posted so far; work posted while draining waits for the next frame.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace hs
