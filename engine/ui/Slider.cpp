/*
 * Converts a pointer's place along the rectangle into a value, and the value back into anchor
 * fractions for the fill and handle. Pointer input passes through ValueAt and UserSetValue, which
 * clamps, stores and reports, while SetValue stops after storing. ApplyToChildren only writes
 * anchors, so it has to run before the children are laid out.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace wg {

WG_REGISTER_COMPONENT(Slider);

void Slider::Fields(FieldList& f) {
  SelectableFields(f);
  f("minValue", minValue);
  f("maxValue", maxValue);
  f("value", value);
  f("wholeNumbers", wholeNumbers);
  f("fillRect", fillRect);
  f("handleRect", handleRect);
  f("target", onChangeAction.target);
  f("component", onChangeAction.component);
  f("operation", onChangeAction.operation);
  f("argument", onChangeAction.argument);
}

float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { value = Clamped(v); }

void Slider::UserSetValue(float v) {
  v = Clamped(v);
  // Compared after clamping and rounding, so dragging past an end or within one whole number
  // reports nothing more.
  if (v == value) return;
  value = v;
  // The operation may destroy this slider; the handle tells whether its listeners can still be
  // reached.
  HandleBase self(this);
  onChangeAction.Invoke(gameObject(), OpArg::Float(v));
  if (self.GetTracked()) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
  // A reversed range works too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  const float span = maxValue - minValue;
  return std::fabs(span) < 1e-12f ? 0.0f : Clamp01((value - minValue) / span);
}

float Slider::ValueAt(Vec2 local, const Rect& rect) const {
  const float t = rect.Width() > 0 ? Clamp01((local.x - rect.xMin) / rect.Width()) : 0.0f;
  return minValue + (maxValue - minValue) * t;
}

void Slider::OnPointerDown(const PointerEvent& e) {
  SetPressed(true);
  UserSetValue(ValueAt(e.local, e.rect));
}

void Slider::OnDrag(const PointerEvent& e) { UserSetValue(ValueAt(e.local, e.rect)); }

void Slider::ApplyToChildren() const {
  const float t = NormalizedValue();
  if (GameObject* fill = fillRect.Get())
    if (UIRect* r = fill->GetComponent<UIRect>()) r->anchorMin.x = 0, r->anchorMax.x = t;
  if (GameObject* handle = handleRect.Get())
    if (UIRect* r = handle->GetComponent<UIRect>()) r->anchorMin.x = r->anchorMax.x = t;
}

}  // namespace wg
