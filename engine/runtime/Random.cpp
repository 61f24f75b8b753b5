/*
 * Draws the game's random numbers from one Mersenne Twister kept in the engine context and seeded
 * with 12345 until InitState reseeds it, so a repeated seed and the same order of calls repeat the
 * results.
 */
#include "engine/runtime/Random.h"

#include <random>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {
struct Generator {
  std::mt19937_64 engine{12345};
};
std::mt19937_64& Engine() { return EngineContext::Current().Get<Generator>().engine; }
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::Value() {
  // 24 random bits over [0, 2^24] so both ends can come up.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  return static_cast<float>(d(Engine())) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the square's corners are drawn again, which keeps the spread over the circle even.
    if (p.LengthSquared() <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace wg
