#pragma once
// What a collision callback learns about the contact, seen from the receiving side.
#include "engine/runtime/Math.h"

namespace wg {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other side's body, null when it stands still
  int contactCount = 0;
  Vec2 contacts[2];                     // world points of the contact
  Vec2 normal{0, 0};                    // from the other collider toward this one
  Vec2 relativeVelocity{0, 0};          // other side's velocity minus this side's
};

}  // namespace wg
