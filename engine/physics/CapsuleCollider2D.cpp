/*
 * Builds a capsule from up to three shapes for the sink, and refreshes the fixtures when size or
 * direction changes.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "engine/physics/ColliderShapes.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {
WG_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::Fields(FieldList& f) {
  CommonFields(f);
  f("size", size_);
  f("direction", direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
  size_ = size;
  Refresh();
}

void CapsuleCollider2D::SetVertical(bool v) {
  direction_ = v ? "Vertical" : "Horizontal";
  Refresh();
}

void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
  const bool up = vertical();
  const float across = std::max(0.0f, up ? size_.x : size_.y);
  const float along = std::max(0.0f, up ? size_.y : size_.x);
  const float r = across * 0.5f;
  // The default 0.5 by 1 upright capsule has r 0.25 and half 0.25: circles a quarter above and
  // below the offset, joined by a 0.5 by 0.5 box.
  const float half = std::max(0.0f, along * 0.5f - r);  // centre to each end circle
  const Vec2 axis = up ? Vec2{0, 1} : Vec2{1, 0};
  if (half <= 0) return sink.Circle(offset(), r);
  sink.Circle(offset() + axis * half, r);
  sink.Circle(offset() - axis * half, r);
  sink.Box(offset(), up ? Vec2{across, 2 * half} : Vec2{2 * half, across});
}

}  // namespace wg
