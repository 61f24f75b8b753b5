/*
 * Supplies what graphics share: their authored fields, the rectangle to draw in and the final
 * colour, with the tint kept out of the fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace wg {

void Graphic::GraphicFields(FieldList& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

Rect Graphic::LocalRect() const {
  if (const UIRect* r = GetComponent<UIRect>()) return r->LocalRect();
  const Vec2 s = NaturalSize();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x * 0.5f, s.y * 0.5f};
}

Color Graphic::DrawColor() const { return MultiplyColor(color, tint_); }

}  // namespace wg
