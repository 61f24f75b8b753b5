/*
 * Moves values toward a target, either by a capped step or by a damped spring that carries its
 * velocity between calls.
 */
#include "engine/runtime/Math.h"

#include <algorithm>

namespace wg {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float dist = d.Length();
  // The zero test keeps a negative maxDelta from dividing by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  float st = std::max(0.0001f, smoothTime);
  float omega = 2.0f / st;
  float x = omega * dt;
  // A polynomial approximation of exp(-x).
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target, which then stops the motion there.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

}  // namespace wg
