#pragma once
// Builds a collider's Box2D shapes in its body's frame from the collider's own geometry.
// Scale (mirroring too) comes in through the placement; polygons that Box2D cannot take
// as they are (concave, more than 8 points) are split into convex pieces.
#include <memory>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/runtime/Affine.h"

namespace wg {

class ShapeSink {
 public:
  explicit ShapeSink(const Affine& toBody) : toBody_(toBody) {}

  void Circle(Vec2 center, float radius);
  void Box(Vec2 center, Vec2 size);
  void Polygon(const std::vector<Vec2>& points);
  // A loop outlines a solid region (solid outside the loop faces out), or with `hole` the
  // inside of one (a room); the winding of `points` does not matter.
  void Chain(const std::vector<Vec2>& points, bool loop, bool hole = false);

  std::vector<std::unique_ptr<b2Shape>>& Shapes() { return shapes_; }
  // Extent of the shapes without Box2D's skin; false when there are none.
  bool Extent(Vec2& lo, Vec2& hi) const;

 private:
  std::vector<Vec2> Place(const std::vector<Vec2>& points) const;
  void Convex(const std::vector<Vec2>& pts);
  void AddPiece(const Vec2* pts, int n);
  void AddChain(const std::vector<Vec2>& pts, b2Vec2 prev, b2Vec2 next);

  Affine toBody_;
  std::vector<std::unique_ptr<b2Shape>> shapes_;
};

// Whether a world-space query shape overlaps one child of a fixture, Box2D's skin left out.
bool FixtureOverlaps(const b2Fixture* f, int32 child, const b2Shape& query);

// Polygon helpers (exposed for tests of the splitting).
float SignedArea(const std::vector<Vec2>& pts);
bool IsConvex(const std::vector<Vec2>& pts);
// Ear clipping of a simple polygon in either winding; triangles come out counter-clockwise.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> pts);
// Drops points closer than `minDistance` to the previous kept one (and the last to the first).
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, float minDistance, bool closed);

}  // namespace wg
