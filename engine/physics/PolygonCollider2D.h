#pragma once
// A simple polygon of any shape and size; concave ones and those with more than eight
// points become several convex pieces.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace wg {

class PolygonCollider2D : public Collider2D {
  WG_COMPONENT(PolygonCollider2D)
 public:
  void Fields(FieldList& f) override;
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace wg
