#pragma once
// A line of connected segments (a chain). Bodies slide along it without catching on the
// joints, which is why ground built from merged tiles uses it. An open line is solid from
// both sides. A loop (`loop` true, the last point joins the first) is the outline of a
// solid region, solid from outside whatever the winding of its points; with `hole` it is
// the outline of a hole in solid ground (a room: solid from inside). For queries it is a
// line either way: a point inside a loop is not inside the collider.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace wg {

class EdgeCollider2D : public Collider2D {
  WG_COMPONENT(EdgeCollider2D)
 public:
  // Adds a chain through `points` (object space) to `go`, shaped before it first attaches.
  static EdgeCollider2D* AddChain(GameObject& go, std::vector<Vec2> points, bool loop, bool hole = false);

  void Fields(FieldList& f) override;
  const std::vector<Vec2>& points() const { return points_; }
  bool loop() const { return loop_; }
  bool hole() const { return hole_; }
  void SetPoints(std::vector<Vec2> points, bool loop, bool hole = false);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool loop_ = false;
  bool hole_ = false;
};

}  // namespace wg
