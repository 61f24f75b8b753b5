#pragma once
// Game time: real frame time scaled by the time scale; kept in the engine context.
#include <cstdint>

#include "engine/runtime/EngineContext.h"

namespace wg {

class Time {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  // Waits compare accumulated time with this slack, so twelve 1/60 s frames make 0.2 s.
  static constexpr float kEpsilon = 1e-5f;

  static float DeltaTime() { return S().delta; }
  static float UnscaledDeltaTime() { return S().unscaledDelta; }
  static float TimeScale() { return S().timeScale; }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
  static double GameTime() { return S().gameTime; }
  static double RealTime() { return S().realTime; }
  static uint64_t FrameCount() { return S().frame; }

  // Called by the scene at the start and end of each frame.
  static void BeginFrame(float unscaledDelta);
  static void EndFrame() { ++S().frame; }
  static void Reset();

 private:
  struct State {
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    double gameTime = 0;
    double realTime = 0;
    uint64_t frame = 0;
  };
  static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace wg
