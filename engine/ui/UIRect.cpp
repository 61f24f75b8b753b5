/*
 * Computes an element's rectangle and local position from its parent's rectangle, remembering the
 * position it wrote so that a later outside move can be told apart and folded into
 * anchoredPosition.
 */
#include "engine/ui/UIRect.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(UIRect);

void UIRect::Fields(FieldList& f) {
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("pivot", pivot);
  f("anchoredPosition", anchoredPosition);
  f("sizeDelta", sizeDelta);
}

void UIRect::OnCloned(const Component& original) {
  const auto& o = static_cast<const UIRect&>(original);
  // The clone inherits the last written position, so moving it before its first layout counts as a
  // move.
  rect_ = o.rect_;
  written_ = o.written_;
  laidOut_ = o.laidOut_;
}

Rect UIRect::Layout(const Rect& parent) {
  Vec2& local = transform().localPosition;
  // Someone moved the object since the last layout: keep that move.
  if (laidOut_ && !(local == written_)) anchoredPosition += local - written_;
  const Vec2 ps = parent.Size();
  const Vec2 aMin{parent.xMin + anchorMin.x * ps.x, parent.yMin + anchorMin.y * ps.y};
  const Vec2 aMax{parent.xMin + anchorMax.x * ps.x, parent.yMin + anchorMax.y * ps.y};
  // With a parent 0..200 wide, anchors 0 and 0.5, sizeDelta 20 and pivot 0.5, the size is 120, the
  // reference 50 and the rectangle -60..60.
  const Vec2 size = aMax - aMin + sizeDelta;
  const Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  local = reference + anchoredPosition;
  written_ = local;
  laidOut_ = true;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
  return rect_;
}

void UIRect::Nudge(Vec2 delta) {
  anchoredPosition += delta;
  transform().localPosition += delta;
  // Without this the next Layout would add the delta again.
  written_ = transform().localPosition;
}

}  // namespace wg
