#pragma once
// The one seedable random source of the game.
#include <cstdint>

#include "engine/runtime/Math.h"

namespace wg {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer range: min inclusive, max exclusive (min when the range is empty).
  static int Range(int min, int max);
  // Float range: both bounds inclusive.
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
};

}  // namespace wg
