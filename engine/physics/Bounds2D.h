#pragma once
// An axis-aligned box in world units, as colliders report their extent.
#include "engine/runtime/Math.h"

namespace wg {

struct Bounds2D {
  Vec2 center{0, 0};
  Vec2 size{0, 0};

  Vec2 min() const { return center - size * 0.5f; }
  Vec2 max() const { return center + size * 0.5f; }
  Vec2 extents() const { return size * 0.5f; }
  bool Contains(Vec2 p) const {
    Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  static Bounds2D FromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

}  // namespace wg
