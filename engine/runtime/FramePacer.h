#pragma once
// Paces the window loop: logic runs in fixed 1/60 s steps taken from an accumulator of
// real time, and the loop draws and presents once after the steps of each turn. Between
// turns it sleeps until the next step is due (a renderer that waits for vsync in present
// leaves little or nothing to sleep). A late turn catches up at most kMaxCatchUp steps;
// the time beyond that is dropped, so a stall never makes the game race afterwards.
#include <cstdint>

#include "engine/runtime/FrameClock.h"

namespace wg {

class FramePacer {
 public:
  static constexpr int kMaxCatchUp = 4;
  // Steps due are rounded: vsync intervals jitter around 1/60 s and one present should stay
  // one step, and a turn 1.6 steps late runs two steps at once instead of one and a second
  // present a moment later that no display would show. The difference is kept, not lost.
  static constexpr double kRound = 0.5;  // of a step

  explicit FramePacer(FrameClock& clock, double step = 1.0 / 60.0);

  // The logic steps this turn runs (0 to kMaxCatchUp). Draw only when it is not 0.
  int Advance();
  // Sleeps until the next step is due.
  void Wait();
  // One turn of the loop: the due steps, one draw after them if there were any (never
  // more draws than steps), then the wait. False as soon as a step ends the run.
  template <class StepFn, class DrawFn>
  bool Turn(StepFn&& step, DrawFn&& draw);

  double Step() const { return step_; }
  uint64_t DroppedSteps() const { return dropped_; }

 private:
  FrameClock& clock_;
  double step_;
  double last_;
  double accumulator_;
  uint64_t dropped_ = 0;
};

template <class StepFn, class DrawFn>
bool FramePacer::Turn(StepFn&& step, DrawFn&& draw) {
  const int steps = Advance();
  for (int i = 0; i < steps; ++i)
    if (!step()) return false;
  if (steps > 0) draw();
  Wait();
  return true;
}

}  // namespace wg
