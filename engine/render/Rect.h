/*
 * Stores a box as two corners and derives its size, centre and tests from them; nothing keeps the
 * corners in order, and Empty() reports inverted boxes too.
 */
#pragma once
// An axis-aligned rectangle in some 2D space (world units, canvas units, pixels).
#include <algorithm>

#include "engine/runtime/Math.h"

namespace wg {

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  static Rect FromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vec2 Min() const { return {xMin, yMin}; }
  Vec2 Max() const { return {xMax, yMax}; }
  Vec2 Size() const { return {Width(), Height()}; }
  Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  // Edges count as inside, so even a box of zero size contains its own corner.
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool Empty() const { return xMax <= xMin || yMax <= yMin; }
  // A default Rect already holds the origin: including (3, 4) gives (0, 0) to (3, 4).
  void Include(Vec2 p) {
    xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace wg
