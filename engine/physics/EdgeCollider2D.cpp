/*
 * Keeps a point list with its loop and hole flags and turns it into one chain; SetPoints ends in
 * Refresh, while BuildShapes only reads the members and hands the sink shifted copies.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {
WG_REGISTER_COMPONENT(EdgeCollider2D);

EdgeCollider2D* EdgeCollider2D::AddChain(GameObject& go, std::vector<Vec2> points, bool loop, bool hole) {
  auto edge = std::make_unique<EdgeCollider2D>();
  // The members are written directly, without Refresh, because the component has no owner until
  // AddComponent takes it.
  edge->points_ = std::move(points);
  edge->loop_ = loop;
  edge->hole_ = hole;
  return static_cast<EdgeCollider2D*>(go.AddComponent(std::move(edge)));
}

void EdgeCollider2D::Fields(FieldList& f) {
  CommonFields(f);
  f("points", points_);
  f("loop", loop_);
  f("hole", hole_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points, bool loop, bool hole) {
  points_ = std::move(points);
  loop_ = loop;
  hole_ = hole;
  Refresh();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 p : points_) pts.push_back(p + offset());
  sink.Chain(pts, loop_, hole_);
}

}  // namespace wg
