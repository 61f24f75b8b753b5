#include "engine/runtime/FramePacer.h"

#include <cmath>

namespace wg {

// The first turn runs one step at once, so the first picture comes without a wait.
FramePacer::FramePacer(FrameClock& clock, double step)
    : clock_(clock), step_(step), last_(clock.Now()), accumulator_(step) {}

int FramePacer::Advance() {
  const double now = clock_.Now();
  accumulator_ += now - last_;
  last_ = now;
  // The tiny slack keeps Advance and Wait agreeing when a wait ends exactly on time.
  const double due = std::floor(accumulator_ / step_ + kRound + 1e-6);
  if (due <= 0) return 0;
  if (due > kMaxCatchUp) {
    dropped_ += static_cast<uint64_t>(due) - kMaxCatchUp;
    accumulator_ = 0;
    return kMaxCatchUp;
  }
  accumulator_ -= due * step_;
  return static_cast<int>(due);
}

void FramePacer::Wait() {
  const double wait = step_ * (1 - kRound) - accumulator_;
  if (wait > 0) clock_.SleepUntil(last_ + wait);
}

}  // namespace wg
