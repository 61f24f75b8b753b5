#pragma once
// The touch-controls layer: sits on "Touch Overlay" and turns the frame's touches (mouse
// or fingers) into keys through the stick and the buttons below it
// ("Overlay-Canvas/Overlay-Panel/..."). Several fingers work at once (steer and jump).
// While the overlay is inactive it reports nothing and claims no touch, and the keyboard's
// and gamepad's control keys read as released too (see Input::SetControlsHidden).
#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchReader.h"
#include "engine/runtime/Component.h"

namespace wg {

class TouchButton;
class TouchJoystick;

class TouchControls : public Component, public TouchReader {
  WG_COMPONENT(TouchControls)
 public:
  ~TouchControls() override;

  void OnEnable() override;
  void OnDisable() override;

  // Called by Input::BeginFrame while enabled.
  void ReadTouches(const std::vector<Touch>& touches) override;
  bool Covers(Vec2 pos) const override;

  // The key this overlay reports as held this frame.
  bool Reports(Key k) const { return held_[static_cast<int>(k)]; }

 private:
  using KeySet = std::array<bool, kKeyCount>;
  // The stick and the buttons that show now; looked up each frame, so children added or
  // switched off later count at once.
  TouchJoystick* Joystick() const;
  std::vector<TouchButton*> Buttons() const;
  void Steer(TouchJoystick& stick, const std::vector<Touch>& touches, KeySet& keys);
  void Press(TouchButton& button, const TouchJoystick* stick, const std::vector<Touch>& touches,
             KeySet& keys);
  void Report(const KeySet& keys);

  KeySet held_{};
};

}  // namespace wg
