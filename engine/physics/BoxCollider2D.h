#pragma once
// An axis-aligned box in its object's space, `size` before the object's scale.
#include "engine/physics/Collider2D.h"

namespace wg {

class BoxCollider2D : public Collider2D {
  WG_COMPONENT(BoxCollider2D)
 public:
  void Fields(FieldList& f) override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace wg
