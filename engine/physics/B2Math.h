#pragma once
// Engine values to Box2D's and back. Internal to engine/physics: game code never sees Box2D.
#include <box2d/box2d.h>

#include "engine/runtime/Math.h"

namespace wg {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The collider a fixture belongs to; null once the collider let go of it.
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace wg
