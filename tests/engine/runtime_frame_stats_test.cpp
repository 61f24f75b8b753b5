// Frames a second as the overlay and the dumps report them: the last second's, which
// shows the catching up after a stall, and the whole run's.
#include <gtest/gtest.h>

#include "engine/runtime/FrameStats.h"

namespace {

using wg::FrameStats;

TEST(FrameStatsFps, TheRunsRateStaysAtSixtyThroughAStallAndItsCatchUp) {
  FrameStats::Reset();
  double t = 100;
  auto frame = [&t](double after) {
    t += after;
    FrameStats::CountLogicFrame(t);
    FrameStats::CountPresent(t);
  };
  for (int i = 0; i < 150; ++i) frame(1.0 / 60);
  frame(0.05);  // a stall of three frames, then two presents close behind it
  frame(0.001), frame(0.001);
  for (int i = 0; i < 75; ++i) frame(1.0 / 60);
  const wg::FrameFigures f = FrameStats::Figures();
  EXPECT_NEAR(f.runFps, 60, 0.5);
  EXPECT_EQ(f.presents, 228u);
  EXPECT_GT(f.fps, 0);
}

TEST(FrameStatsFps, NoRunRateBeforeTwoPresents) {
  FrameStats::Reset();
  FrameStats::CountLogicFrame(1);
  EXPECT_EQ(FrameStats::Figures().runFps, 0);
  FrameStats::CountPresent(1);
  EXPECT_EQ(FrameStats::Figures().runFps, 0);
}

}  // namespace
