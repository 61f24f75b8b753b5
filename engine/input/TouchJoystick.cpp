/*
 * Runs the on-screen stick from capture to release. Capture saves the knob's resting pose, Drag
 * moves the knob and stores the offset that Keys reads as directions, and Release restores the
 * pose.
 */
#include "engine/input/TouchJoystick.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(TouchJoystick);

namespace {
constexpr const char* kKnobName = "Joystick-Hat";
}

void TouchJoystick::Fields(FieldList& f) {
  f("center", center);
  f("radius", radius);
  f("knobRadius", knobRadius);
  f("knobRange", knobRange);
  f("deadZone", deadZone);
  f("pressedScale", pressedScale);
  f("atlas", atlas);
  f("baseFrame", baseFrame);
  f("knobFrame", knobFrame);
  if (f.Purpose() == FieldPurpose::Dump) f("finger", finger_);
}

Transform* TouchJoystick::Knob() const {
  GameObject* knob = gameObject() ? gameObject()->Find(kKnobName) : nullptr;
  return knob ? &knob->transform() : nullptr;
}

void TouchJoystick::Capture(int touchId, Vec2 pos) {
  if (Captured()) return;
  finger_ = touchId;
  // The resting pose is whatever the knob shows when a finger lands.
  if (Transform* knob = Knob()) {
    restScale_ = knob->localScale;
    restPosition_ = knob->localPosition;
    knob->localScale = restScale_ * pressedScale;
  }
  Drag(pos);
}

void TouchJoystick::Drag(Vec2 pos) {
  if (!Captured()) return;
  offset_ = pos - center;
  // A finger beyond the range keeps its direction but not its distance: with a range of 80, (100,
  // 0) becomes (80, 0).
  if (offset_.LengthSquared() > knobRange * knobRange) offset_ = offset_.Normalized() * knobRange;
  // Touches have y down and transforms y up, hence the sign change.
  if (Transform* knob = Knob()) knob->localPosition = restPosition_ + Vec2(offset_.x, -offset_.y);
}

void TouchJoystick::Release() {
  if (!Captured()) return;
  finger_ = -1;
  offset_ = {};
  if (Transform* knob = Knob()) {
    knob->localScale = restScale_;
    knob->localPosition = restPosition_;
  }
}

StickKeys TouchJoystick::Keys() const {
  if (!Captured() || knobRange <= 0) return {};
  // Dividing by the range makes full travel length 1, the scale deadZone is measured in.
  return EightWay(offset_ / knobRange, deadZone);
}

}  // namespace wg
