#pragma once
// Queries against the running scene's physics world. Every query sees triggers and takes
// a layer mask (Layers::GetMask); the layer table of PhysicsSettings does not apply here.
#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit2D.h"
#include "engine/runtime/Math.h"

namespace wg {

class Collider2D;

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // "As far as it goes": rays are cut at this length, which is far beyond any level.
  static constexpr float kMaxRayLength = 2000.0f;

  // The nearest collider on the segment; one that holds the origin is hit at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayLength,
                              uint32_t layerMask = kAllLayers);
  // Every collider on the segment, one hit each, nearest first; those holding the origin
  // come first at distance 0.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = kMaxRayLength,
                                              uint32_t layerMask = kAllLayers);

  // Exact overlap tests; the "first" collider is the first found, null when none.
  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  // A box of `size` centred at `point`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle = 0,
                                uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle = 0,
                                                uint32_t layerMask = kAllLayers);

  static Vec2 gravity();
  // For the running scene's world and every world made after.
  static void SetGravity(Vec2 g);
  // Changes the layer table at run time (solid and trigger contacts alike).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace wg
