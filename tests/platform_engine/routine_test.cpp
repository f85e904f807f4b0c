// Routine timing on the simulated clock, and routines stopping with their owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace hs {
namespace {

// A sixtieth of a second per step, so whole seconds are whole frames: 1.0 s is 60 steps and 15.0 s
// is 900. The value has no exact binary form, and summing it over thousands of steps is what could
// shift a wait by a frame.
constexpr double kStep = 1.0 / 60.0;

// A component whose routines record the frame on which each of their steps ran.
class Recorder : public Cloneable<Recorder> {
 public:
  std::vector<uint64_t> ticks;
  std::vector<uint64_t> ends;
  Routine Every(double seconds) {
    // Runs until it is stopped by name or along with its owner; each new wait begins at the step
    // where the last one ended.
    for (;;) {
      co_await Wait(seconds);
      ticks.push_back(engine().clock().FrameCount());
    }
  }
  // "Wait, act, start a fresh copy of itself".
  Routine Restarting(double seconds) {
    co_await Wait(seconds);
    ticks.push_back(engine().clock().FrameCount());
    // The successor takes the same name while this copy is still running its last step, then this
    // copy runs off its end.
    StartRoutine("Restarting", Restarting(seconds));
  }
  Routine AtEnd() {
    for (;;) {
      co_await EndOfFrame();
      ends.push_back(engine().clock().FrameCount());
    }
  }
  Routine NextFrames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      ticks.push_back(engine().clock().FrameCount());
    }
  }
};

struct RoutineTest : ::testing::Test {
  Engine engine{1};
  Recorder* rec = nullptr;
  // The scene owns the component; rec is a plain pointer, valid until the object is destroyed.
  void SetUp() override { rec = engine.scene().CreateObject("r")->AddComponent<Recorder>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kStep);
  }
};

TEST_F(RoutineTest, OneSecondWaitsLandOnEverySixtiethFrame) {
  rec->StartRoutine("Every", rec->Every(1.0));
  // One frame more than the third wait needs, so a tick that came a frame late would still be
  // recorded, as 181.
  Run(181);
  EXPECT_EQ(rec->ticks, (std::vector<uint64_t>{60, 120, 180}));
}

TEST_F(RoutineTest, RestartingRoutineKeepsExactTimingAndOneCopy) {
  rec->StartRoutine("Restarting", rec->Restarting(1.0));
  Run(300);
  EXPECT_EQ(rec->ticks, (std::vector<uint64_t>{60, 120, 180, 240, 300}));
  EXPECT_EQ(engine.scene().routines().Count(rec, "Restarting"), 1u);
}

TEST_F(RoutineTest, FifteenSecondWaitDoesNotDrift) {
  rec->StartRoutine("Every", rec->Every(15.0));
  // 36000 frames divided by 900 per wait gives the 40 ticks asserted below.
  Run(60 * 60 * 10);  // ten minutes
  ASSERT_EQ(rec->ticks.size(), 40u);
  for (size_t i = 0; i < rec->ticks.size(); ++i) EXPECT_EQ(rec->ticks[i], (i + 1) * 900);
}

TEST_F(RoutineTest, EndOfFrameRunsInTheSameFrameItWasStarted) {
  Run(3);
  // Frames 1 to 3 are already over, so the first end it can see is that of frame 4.
  rec->StartRoutine("AtEnd", rec->AtEnd());  // outside a frame: the next frame's end
  Run(3);
  EXPECT_EQ(rec->ends, (std::vector<uint64_t>{4, 5, 6}));
}

// Starts a routine from its first Update: it begins its end-of-frame wait before the
// routines resumed later in that frame do.
class StartsInUpdate : public Cloneable<StartsInUpdate> {
 public:
  std::vector<std::string>* log = nullptr;
  bool started = false;
  // The tag is taken by value so that the coroutine holds its own copy; a reference to the
  // caller's temporary would dangle after the first suspension.
  Routine Tagged(std::string tag, bool nextFrameFirst) {
    if (nextFrameFirst) co_await NextFrame();
    co_await EndOfFrame();
    log->push_back(tag);
  }
  void Update() override {
    if (started) return;
    started = true;
    StartRoutine("late", Tagged("started in Update", false));
  }
};

TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheOrderTheirRoutinesStarted) {
  std::vector<std::string> log;
  auto* first = engine.scene().CreateObject("first")->AddComponent<StartsInUpdate>();
  first->log = &log;
  first->started = true;  // it only starts the older routine
  // Started first, but its extra NextFrame makes it reach the end-of-frame wait after the routine
  // begun in Update. The log must still follow the order of starting, not of waiting.
  first->StartRoutine("older", first->Tagged("older", true));
  auto* second = engine.scene().CreateObject("second")->AddComponent<StartsInUpdate>();
  second->log = &log;
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"older", "started in Update"}));
  EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  rec->StartRoutine("Next", rec->NextFrames(3));
  // Two frames more than the routine has steps: frames 4 and 5 must add nothing, and the finished
  // routine must no longer count as running.
  Run(5);
  EXPECT_EQ(rec->ticks, (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_FALSE(rec->IsRoutineRunning("Next"));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  rec->StartRoutine("Every", rec->Every(1.0));
  Run(60);
  ASSERT_EQ(rec->ticks.size(), 1u);

  rec->SetEnabled(false);  // disabling stops them
  // Long enough for two more ticks had the routine lived on.
  Run(120);
  EXPECT_EQ(rec->ticks.size(), 1u);

  rec->SetEnabled(true);
  rec->StartRoutine("Every", rec->Every(1.0));
  rec->gameObject().SetActive(false);  // so does deactivating the object
  Run(120);
  EXPECT_EQ(rec->ticks.size(), 1u);

  rec->gameObject().SetActive(true);
  rec->StartRoutine("Every", rec->Every(1.0));
  engine.scene().Destroy(&rec->gameObject());
  // The object goes in the first of these frames, so rec must not be read afterwards; the scene's
  // own count is checked instead.
  Run(120);
  EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
  rec->StartRoutine("A", rec->Every(1.0));
  rec->StartRoutine("B", rec->Every(1.0));
  rec->StopRoutine("A");
  // Both routines would tick on frame 60 into the same vector, so a single entry shows that one of
  // them ran.
  Run(60);
  EXPECT_EQ(rec->ticks.size(), 1u);
  EXPECT_TRUE(rec->IsRoutineRunning("B"));
  EXPECT_FALSE(rec->IsRoutineRunning("A"));
}

}  // namespace
}  // namespace hs
