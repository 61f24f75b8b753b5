/*
 * Builds, chains, inverts and takes apart 2D transforms held as two axis columns and a
 * translation.
 */
#include "engine/runtime/Affine.h"

namespace wg {

Affine Affine::Compose(Vec2 p, float rotationDeg, Vec2 s) {
  float r = rotationDeg * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// The right operand acts first: (A * B).Apply(p) gives A.Apply(B.Apply(p)).
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
  float det = Determinant();
  // A zero determinant has no inverse; the identity is returned instead.
  if (det == 0) return {};
  float inv = 1.0f / det;
  Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

void Affine::Decompose(Vec2& position, float& rotationDeg, Vec2& scale) const {
  position = {tx, ty};
  float sy = std::sqrt(c * c + d * d);
  // The angle comes from the y axis, so a mirror ends up in sx: rotation 0 with scale (1, -1)
  // reads back as a half turn with scale (-1, 1).
  float rot = std::atan2(-c, d);
  float sx = a * std::cos(rot) + b * std::sin(rot);
  if (sy == 0) {  // degenerate y axis: take the rotation from the x axis instead
    rot = std::atan2(b, a);
    sx = std::sqrt(a * a + b * b);
  }
  rotationDeg = rot / kDegToRad;
  scale = {sx, sy};
}

}  // namespace wg
