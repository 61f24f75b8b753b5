/*
 * Advances both clocks at the start of a frame; only game time follows the time scale.
 */
#include "engine/runtime/Time.h"

namespace wg {

void Time::BeginFrame(float unscaledDelta) {
  State& s = S();
  s.unscaledDelta = unscaledDelta;
  s.delta = unscaledDelta * s.timeScale;
  s.gameTime += s.delta;
  s.realTime += unscaledDelta;
}

void Time::Reset() { S() = State{}; }

}  // namespace wg
