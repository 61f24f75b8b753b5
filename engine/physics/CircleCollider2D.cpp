/*
 * Gives the shape sink one circle at the collider's offset; a new radius reaches an attached
 * collider's fixtures through Refresh.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {
WG_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Fields(FieldList& f) {
  CommonFields(f);
  f("radius", radius_);
}

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Refresh();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.Circle(offset(), radius_); }

}  // namespace wg
