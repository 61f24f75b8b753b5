// The window loop's pacing on a simulated clock: steps, draws and waits per second.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/FramePacer.h"

namespace {

using wg::FramePacer;

// Time passes only when the loop works or sleeps.
class FakeClock : public wg::FrameClock {
 public:
  double Now() override { return now; }
  void SleepUntil(double t) override {
    ++sleeps;
    now = std::max(now, t + oversleep);
  }
  double now = 100;
  double oversleep = 0;
  int sleeps = 0;
};

struct Loop {
  FakeClock clock;
  FramePacer pacer{clock};
  double stepCost = 0.001, drawCost = 0.003;
  int steps = 0, draws = 0, maxStepsPerDraw = 0, stepsSinceDraw = 0;

  void RunFor(double seconds) {
    const double end = clock.now + seconds;
    // Bounded: a pacer that stops sleeping and stepping must fail, not hang.
    for (int turns = 0; clock.now < end - 1e-9 && turns < 100000; ++turns) Turn();
  }
  void Turn() {
    pacer.Turn(
        [&] {
          ++steps, ++stepsSinceDraw;
          clock.now += stepCost;
          return true;
        },
        [&] {
          ++draws;
          maxStepsPerDraw = std::max(maxStepsPerDraw, stepsSinceDraw);
          stepsSinceDraw = 0;
          clock.now += drawCost;
        });
  }
};

TEST(FramePacer, SixtyStepsAndSixtyDrawsInASecond) {
  Loop loop;
  loop.RunFor(1.0);
  EXPECT_NEAR(loop.steps, 60, 1);
  EXPECT_NEAR(loop.draws, 60, 1);
  EXPECT_EQ(loop.maxStepsPerDraw, 1) << "steady state: one step per draw";
  EXPECT_GE(loop.clock.sleeps, 59) << "the loop sleeps between frames instead of spinning";
}

TEST(FramePacer, OversleepingKeepsTheRate) {
  Loop loop;
  loop.clock.oversleep = 0.0008;  // a kernel that wakes late
  loop.RunFor(10.0);
  EXPECT_NEAR(loop.steps, 600, 2);
  EXPECT_LE(loop.draws, loop.steps);
  EXPECT_GE(loop.draws, 590);
}

TEST(FramePacer, VsyncIntervalsThatJitterStayOneStepAPresent) {
  FakeClock clock;
  FramePacer pacer(clock);
  int steps = 0, draws = 0, turnsWithTwo = 0;
  for (int i = 0; i < 600; ++i) {
    const int n = pacer.Advance();
    steps += n;
    draws += n > 0;
    turnsWithTwo += n > 1;
    // The present returns at the next vblank, give or take 0.3 ms.
    clock.now += 1.0 / 60.0 + (i % 2 ? 0.0003 : -0.0003);
  }
  EXPECT_NEAR(steps, 600, 1);
  EXPECT_GE(draws, 599);
  EXPECT_EQ(turnsWithTwo, 0);
}

// A turn that comes 1.6 steps late runs two steps and draws once; the next turn comes a
// whole step later, not at once to draw the second step on its own.
TEST(FramePacer, ALateTurnRunsItsStepsAtOnceAndKeepsTheRhythm) {
  Loop loop;
  loop.RunFor(0.5);
  const int before = loop.steps, drawsBefore = loop.draws;
  loop.clock.now += 1.6 / 60.0;  // a slow frame
  loop.Turn();
  EXPECT_EQ(loop.steps - before, 2);
  EXPECT_EQ(loop.draws - drawsBefore, 1);
  const double after = loop.clock.now;
  loop.Turn();
  EXPECT_GT(loop.clock.now - after, 0.5 / 60.0) << "no second present right after the late one";
  loop.RunFor(1.0);
  EXPECT_NEAR(loop.steps - before, 2 + 60 + 1, 1) << "the game keeps its time";
}

TEST(FramePacer, AStallCatchesUpAtMostFourStepsThenDropsTheRest) {
  Loop loop;
  loop.RunFor(0.5);
  const int before = loop.steps;
  loop.clock.now += 1.0;  // the window was dragged, or the machine stalled
  loop.Turn();
  EXPECT_EQ(loop.steps - before, FramePacer::kMaxCatchUp);
  EXPECT_EQ(loop.maxStepsPerDraw, FramePacer::kMaxCatchUp);
  EXPECT_GT(loop.pacer.DroppedSteps(), 50u);
  loop.maxStepsPerDraw = 0;
  const int after = loop.steps;
  loop.RunFor(1.0);
  EXPECT_NEAR(loop.steps - after, 60, 1) << "no racing after the stall";
  EXPECT_EQ(loop.maxStepsPerDraw, 1);
}

TEST(FramePacer, SlowFramesRunSeveralStepsPerDraw) {
  Loop loop;
  loop.drawCost = 0.030;  // a renderer that manages about 30 pictures a second
  loop.RunFor(2.0);
  EXPECT_NEAR(loop.steps, 120, 2) << "the game keeps its speed";
  EXPECT_LT(loop.draws, 70);
  EXPECT_LE(loop.maxStepsPerDraw, FramePacer::kMaxCatchUp);
}

TEST(FramePacer, AStepThatEndsTheRunStopsTheTurn) {
  FakeClock clock;
  FramePacer pacer(clock);
  int draws = 0;
  EXPECT_FALSE(pacer.Turn([] { return false; }, [&] { ++draws; }));
  EXPECT_EQ(draws, 0);
}

}  // namespace
