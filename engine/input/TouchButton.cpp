/*
 * Registers the button component, lists its fields and scales its transform down while it is
 * pressed.
 */
#include "engine/input/TouchButton.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(TouchButton);

void TouchButton::Fields(FieldList& f) {
  f("key", key);
  f("center", center);
  f("radius", radius);
  f("pressedScale", pressedScale);
  f("atlas", atlas);
  f("frame", frame);
  if (f.Purpose() == FieldPurpose::Dump) f("pressed", pressed_);
}

void TouchButton::SetPressed(bool pressed) {
  // Without this check a second press would store the shrunken scale as the resting one.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Transform& t = transform();
  if (pressed) restScale_ = t.localScale;
  t.localScale = pressed ? restScale_ * pressedScale : restScale_;
}

}  // namespace wg
