// Events, the main-thread queue, random ranges, clocks.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/event.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/random.h"

namespace hs {
namespace {

// Checks the small engine helpers in isolation, without a running engine: event subscriptions,
// including changes during a raise and from several threads, work handed over through the
// main-thread queue, random ranges and seeds, and the frame and wall clocks with their date
// parsing. Expected values are exact, because time is advanced by hand and randomness comes from
// fixed seeds.
TEST(Event, RaisesInSubscriptionOrderAndLeaves) {
  Event<int> ev;
  std::vector<int> got;
  ev.Raise(1);  // no subscribers: nothing happens
  auto a = ev.Subscribe([&](int v) { got.push_back(v * 10); });
  ev.Subscribe([&](int v) { got.push_back(v * 100); });
  ev.Raise(2);
  // Raise(2) reached both subscribers and gave 20 and 200; from here only the second is left, so
  // Raise(3) adds just 300.
  ev.Unsubscribe(a);
  ev.Unsubscribe(12345);  // unknown token: ignored
  ev.Raise(3);
  EXPECT_EQ(got, (std::vector<int>{20, 200, 300}));
}

TEST(Event, SubscriberMayLeaveDuringRaise) {
  Event<> ev;
  int calls = 0;
  // The token is only known once Subscribe returns, so the callback captures this variable by
  // reference and reads it at the first raise.
  Event<>::Token self = 0;
  self = ev.Subscribe([&] {
    ++calls;
    ev.Unsubscribe(self);
  });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.SubscriberCount(), 0u);
}

TEST(Event, SubscriptionLeavesWhenDestroyed) {
  Event<> ev;
  int calls = 0;
  {
    Subscription sub(ev, [&] { ++calls; });
    ev.Raise();
  }
  ev.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ConcurrentSubscribeAndLeaveLoseNothing) {
  Event<> ev;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        auto tok = ev.Subscribe([] {});
        // Odd turns leave again, so each thread keeps 250 of its 500 subscriptions and the four
        // together keep 1000.
        if (i % 2) ev.Unsubscribe(tok);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(ev.SubscriberCount(), 4u * 250u);
}

TEST(MainThreadQueue, RunsPostedWorkInOrderAndDefersWorkPostedWhileDraining) {
  MainThreadQueue q;
  std::vector<int> got;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i) q.Post([&got, i] { got.push_back(i); });
  });
  // Joining first puts all 100 numbers ahead of the nested post below.
  producer.join();
  q.Post([&] { q.Post([&] { got.push_back(-1); }); });
  // The drain runs the 100 numbers and the outer callback. The -1 posted by that callback stays
  // pending for the next drain, so work that posts itself again cannot keep one drain going
  // forever.
  EXPECT_EQ(q.Drain(), 101u);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i);
  EXPECT_EQ(q.Pending(), 1u);
  q.Drain();
  EXPECT_EQ(got.back(), -1);
}

TEST(Random, IntegersExcludeTheUpperBoundAndFloatsReachBoth) {
  Random r(7);
  bool seenLow = false, seenHigh = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    seenLow |= v == 1;
    seenHigh |= v == 3;
    const float f = r.Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_TRUE(seenLow && seenHigh);
  // An empty or reversed integer range gives back its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.NextU64();
    EXPECT_EQ(x, b.NextU64());
    differs |= x != c.NextU64();
  }
  EXPECT_TRUE(differs);
}

TEST(Clock, FixedStepsAddUpExactly) {
  FrameClock c;
  // A step is 16666.67 microseconds. Rounding each one to 16667 would give 100002000 after 6000
  // steps, so the exact 100 seconds show that fractions are not lost.
  for (int i = 0; i < 6000; ++i) c.Advance(1.0 / 60.0);
  EXPECT_EQ(c.FrameCount(), 6000u);
  EXPECT_EQ(c.Micros(), 100000000);
  for (int i = 0; i < 216000 - 6000; ++i) c.Advance(1.0 / 60.0);
  EXPECT_EQ(c.Micros(), 3600000000LL);
}

TEST(Clock, SimulatedWallClockAgesWithFramesAndCanBeSetBack) {
  FrameClock frames;
  SystemTime start;
  ASSERT_TRUE(ParseIso8601("2026-12-22T08:00:00Z", start));
  SimulatedWallClock wall(start, 8 * 3600, &frames);
  for (int i = 0; i < 120; ++i) frames.Advance(0.5);
  EXPECT_EQ(wall.NowUtc() - start, std::chrono::seconds(60));
  SystemTime earlier;
  // Midnight at +08:00 is 16:00 UTC on the 20th, well before the start. After Set, only frames
  // advanced from then on count.
  ASSERT_TRUE(ParseIso8601("2026-12-21T00:00:00+08:00", earlier));
  wall.Set(earlier);
  EXPECT_EQ(wall.NowUtc(), earlier);
  frames.Advance(1.0);
  EXPECT_EQ(wall.NowUtc(), earlier + std::chrono::seconds(1));
  EXPECT_EQ(wall.UtcOffsetSeconds(wall.NowUtc()), 8 * 3600);
}

TEST(Clock, Iso8601ParsingRejectsJunk) {
  SystemTime t;
  int offset = 0;
  EXPECT_TRUE(ParseIso8601("2026-12-22T10:00:00+08:00", t, &offset));
  EXPECT_EQ(offset, 8 * 3600);
  SystemTime utc;
  ASSERT_TRUE(ParseIso8601("2026-12-22T02:00:00Z", utc));
  EXPECT_EQ(t, utc);
  // The list covers empty text, a month and a day that do not exist, plain words, and a valid time
  // with text after it.
  for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "yesterday", "2026-12-22T10:00:00Zjunk"})
    EXPECT_FALSE(ParseIso8601(bad, t)) << bad;
}

}  // namespace
}  // namespace hs
