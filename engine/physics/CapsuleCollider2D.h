#pragma once
// A capsule of `size` (width, height), rounded at the ends along `direction` ("Vertical" or
// "Horizontal"): two circles and the box between them. A capsule shorter than it is wide
// is a circle.
#include <string>

#include "engine/physics/Collider2D.h"

namespace wg {

class CapsuleCollider2D : public Collider2D {
  WG_COMPONENT(CapsuleCollider2D)
 public:
  void Fields(FieldList& f) override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  bool vertical() const { return direction_ != "Horizontal"; }
  void SetVertical(bool vertical);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vec2 size_{0.5f, 1};
  std::string direction_ = "Vertical";
};

}  // namespace wg
