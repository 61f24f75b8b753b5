/*
 * Keeps an outline and gives the sink a copy shifted by the collider's offset; SetPoints calls
 * Refresh after storing, since BuildShapes reads whatever the member holds then.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {
WG_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Fields(FieldList& f) {
  CommonFields(f);
  f("points", points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Refresh();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 p : points_) pts.push_back(p + offset());
  sink.Polygon(pts);
}

}  // namespace wg
