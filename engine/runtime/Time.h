#pragma once
// Game time: real frame time scaled by the process-wide time scale.
#include <cstdint>

namespace wg {

class Time {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  // Waits compare accumulated time with this slack, so twelve 1/60 s frames make 0.2 s.
  static constexpr float kEpsilon = 1e-5f;

  static float DeltaTime() { return s_delta; }
  static float UnscaledDeltaTime() { return s_unscaledDelta; }
  static float TimeScale() { return s_timeScale; }
  static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
  static double GameTime() { return s_gameTime; }
  static double RealTime() { return s_realTime; }
  static uint64_t FrameCount() { return s_frame; }

  // Called by the scene at the start and end of each frame.
  static void BeginFrame(float unscaledDelta);
  static void EndFrame() { ++s_frame; }
  static void Reset();

 private:
  static inline float s_delta = 0;
  static inline float s_unscaledDelta = 0;
  static inline float s_timeScale = 1;
  static inline double s_gameTime = 0;
  static inline double s_realTime = 0;
  static inline uint64_t s_frame = 0;
};

}  // namespace wg
