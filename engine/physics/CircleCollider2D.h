#pragma once
// A circle; a stretched object scales the radius by its larger axis.
#include "engine/physics/Collider2D.h"

namespace wg {

class CircleCollider2D : public Collider2D {
  WG_COMPONENT(CircleCollider2D)
 public:
  void Fields(FieldList& f) override;
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace wg
