#pragma once
// 2D affine transform (rotation, signed scale, translation) without skew.
#include "engine/runtime/Math.h"

namespace wg {

struct Affine {
  // Columns: x axis (a, b), y axis (c, d), translation (tx, ty).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Compose(Vec2 position, float rotationDeg, Vec2 scale);
  Affine operator*(const Affine& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
  float Determinant() const { return a * d - b * c; }

  // Reads position, rotation and signed scale back; a mirrored frame keeps its y axis
  // and reports a negative x scale.
  void Decompose(Vec2& position, float& rotationDeg, Vec2& scale) const;
};

}  // namespace wg
