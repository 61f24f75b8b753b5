// Signed distance shapes: every drawn part is a union of these primitives, so
// outlines, shading and glows all come from one distance function.
#pragma once

#include <vector>

#include "geom.hpp"

namespace artgen {

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Grow(float m) { x0 -= m, y0 -= m, x1 += m, y1 += m; }
  bool Empty() const { return x1 < x0; }
  float Distance(Vec2 p) const {  // 0 inside
    float dx = std::max({x0 - p.x, 0.0f, p.x - x1}), dy = std::max({y0 - p.y, 0.0f, p.y - y1});
    return std::sqrt(dx * dx + dy * dy);
  }
};

enum class PrimKind { Circle, Ellipse, Capsule, Box, Poly };
enum class PrimOp { Add, Sub, And };

struct Prim {
  PrimKind kind = PrimKind::Circle;
  PrimOp op = PrimOp::Add;
  Vec2 a, b;          // centre (circle/ellipse/box) or segment ends (capsule)
  float ra = 1, rb = 1;  // radii; for a box, half sizes
  float rot = 0;      // degrees, ellipse and box
  float round = 0;    // corner rounding (box, poly)
  std::vector<Vec2> pts;  // polygon
  Bounds box;             // filled by the helpers below; lets far pixels skip the primitive
};


struct Shape {
  std::vector<Prim> prims;
  float blend = 0;  // smooth-union radius in px; 0 = sharp

  float Eval(Vec2 p) const;
  Bounds LocalBounds() const;
};

float EvalPrim(const Prim& pr, Vec2 p);

// Helpers to build shapes in code.
Prim Circle(Vec2 c, float r);
Prim Ellipse(Vec2 c, float rx, float ry, float rot = 0);
Prim Capsule(Vec2 a, Vec2 b, float ra, float rb);
Prim Box(Vec2 c, float hw, float hh, float round = 0, float rot = 0);
Prim Poly(std::vector<Vec2> pts, float round = 0);
Prim Cut(Prim p);    // subtract from what came before
Prim Clip(Prim p);   // intersect with what came before

}  // namespace artgen
