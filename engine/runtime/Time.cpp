#include "engine/runtime/Time.h"

namespace wg {

void Time::BeginFrame(float unscaledDelta) {
  s_unscaledDelta = unscaledDelta;
  s_delta = unscaledDelta * s_timeScale;
  s_gameTime += s_delta;
  s_realTime += unscaledDelta;
}

void Time::Reset() {
  s_delta = s_unscaledDelta = 0;
  s_timeScale = 1;
  s_gameTime = s_realTime = 0;
  s_frame = 0;
}

}  // namespace wg
