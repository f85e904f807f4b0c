// The cloud worker hands blocking calls to a thread and their answers back to the main
// thread's queue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/outside/account.h"

namespace hs {
namespace {

TEST(CloudWorker, RunsJobsInOrderOffTheMainThreadAndAnswersThroughTheQueue) {
  MainThreadQueue queue;
  std::vector<int> answers;
  const auto main = std::this_thread::get_id();
  std::atomic<bool> offMain{true};
  {
    CloudWorker worker(queue);
    for (int i = 0; i < 20; ++i)
      worker.Run([&, i]() -> std::function<void()> {
        if (std::this_thread::get_id() == main) offMain = false;
        return [&, i] { answers.push_back(i); };
      });
    while (!worker.Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(answers.empty());  // nothing runs on the main thread before the queue drains
    queue.Drain();
  }
  EXPECT_TRUE(offMain);
  ASSERT_EQ(answers.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(answers[i], i);
}

TEST(CloudWorker, DestroyingItWaitsForTheJobInProgressAndDropsTheRest) {
  MainThreadQueue queue;
  std::atomic<int> ran{0};
  std::atomic<bool> started{false};
  {
    CloudWorker worker(queue);
    worker.Run([&]() -> std::function<void()> {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++ran;
      return [] {};
    });
    for (int i = 0; i < 5; ++i)
      worker.Run([&]() -> std::function<void()> {
        ++ran;
        return {};
      });
    while (!started) std::this_thread::yield();
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(queue.Drain(), 0u);  // the answer of a job finished while stopping is dropped too
}

}  // namespace
}  // namespace hs
