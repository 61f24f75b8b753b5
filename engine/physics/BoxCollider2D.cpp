/*
 * Gives the shape sink a single box; a new size goes through Refresh, so an attached collider gets
 * new fixtures.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {
WG_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Fields(FieldList& f) {
  CommonFields(f);
  f("size", size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  Refresh();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const { sink.Box(offset(), size_); }

}  // namespace wg
