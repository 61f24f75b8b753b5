#pragma once
// The on-screen stick ("Arcade-8-way-Joystick"). A finger that lands on its base captures
// it; the knob ("Joystick-Hat") follows the finger within `knobRange`, grows to
// `pressedScale` times its resting scale while held, and rests again on release. Other
// code tells "idle" by the knob's scale being its resting scale.
//
// Geometry is in logical pixels of the 1280x720 view, top-left origin, like touches. The
// knob's local position is its offset from the base centre, y up like every transform.
#include <string>

#include "engine/input/StickKeys.h"
#include "engine/runtime/Component.h"

namespace wg {

class TouchJoystick : public Component {
  WG_COMPONENT(TouchJoystick)
 public:
  Vec2 center{200, 560};
  float radius = 120;       // the base; a finger landing inside captures the stick
  float knobRadius = 56;    // drawn size of the knob
  float knobRange = 80;     // how far the knob's centre travels from the base centre
  float deadZone = 0.25f;   // share of knobRange that reports no direction
  float pressedScale = 1.2f;
  std::string atlas = "ui";
  std::string baseFrame = "joystick_base";
  std::string knobFrame = "joystick_knob";

  void Fields(FieldList& f) override;
  void OnDisable() override { Release(); }

  bool Contains(Vec2 pos) const { return DistanceSquared(pos, center) <= radius * radius; }
  bool Captured() const { return finger_ >= 0; }
  int Finger() const { return finger_; }
  void Capture(int touchId, Vec2 pos);
  void Drag(Vec2 pos);
  void Release();
  // Knob offset from the centre in screen axes, at most knobRange long.
  Vec2 Offset() const { return offset_; }
  StickKeys Keys() const;

 private:
  static float DistanceSquared(Vec2 a, Vec2 b) { return (a - b).LengthSquared(); }
  Transform* Knob() const;

  int finger_ = -1;
  Vec2 offset_;
  Vec2 restScale_{1, 1};
  Vec2 restPosition_;
};

}  // namespace wg
