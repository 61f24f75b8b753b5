/*
 * Reads and waits on one steady clock, so a time from Now() plus a delay in seconds can go
 * straight to SleepUntil().
 */
#include "engine/runtime/FrameClock.h"

#include <chrono>
#include <thread>

namespace wg {

using Steady = std::chrono::steady_clock;

double SteadyFrameClock::Now() {
  return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
}

void SteadyFrameClock::SleepUntil(double seconds) {
  const auto due = Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds)));
  std::this_thread::sleep_until(due);
}

}  // namespace wg
