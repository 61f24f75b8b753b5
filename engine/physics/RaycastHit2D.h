#pragma once
// One collider found by a ray cast. Empty (false) when nothing was hit.
#include "engine/runtime/Math.h"

namespace wg {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float distance = 0;  // world units from the origin; 0 when the ray starts inside
  float fraction = 0;  // distance / the ray's length

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace wg
