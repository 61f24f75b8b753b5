#include "engine/input/TouchControls.h"

#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(TouchControls);

namespace {
template <class T>
bool Showing(const T* c) {
  return c && c->IsActiveAndEnabled();
}

const Touch* FindLive(const std::vector<Touch>& touches, int id) {
  for (const Touch& t : touches)
    if (t.id == id) return t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary ? &t : nullptr;
  return nullptr;
}
}  // namespace

TouchControls::~TouchControls() {
  Input::RemoveTouchReader(this);
  // The next scene may have no overlay at all: its keys come straight through.
  Input::SetControlsHidden(false);
}

void TouchControls::OnEnable() {
  Input::AddTouchReader(this);
  Input::SetControlsHidden(false);
}

void TouchControls::OnDisable() {
  Input::RemoveTouchReader(this);
  Input::SetControlsHidden(true);
  // Switching off only this component leaves the children showing: put them at rest too,
  // or the knob would stay grown and the joystick never read as idle.
  for (auto* stick : gameObject()->GetComponentsInChildren<TouchJoystick>(true)) stick->Release();
  for (auto* b : gameObject()->GetComponentsInChildren<TouchButton>(true)) b->SetPressed(false);
  Report({});
}

TouchJoystick* TouchControls::Joystick() const {
  auto* stick = gameObject()->GetComponentInChildren<TouchJoystick>(true);
  return Showing(stick) ? stick : nullptr;
}

std::vector<TouchButton*> TouchControls::Buttons() const {
  auto buttons = gameObject()->GetComponentsInChildren<TouchButton>(true);
  std::erase_if(buttons, [](TouchButton* b) { return !Showing(b); });
  return buttons;
}

void TouchControls::ReadTouches(const std::vector<Touch>& touches) {
  KeySet keys{};
  TouchJoystick* stick = Joystick();
  if (stick) Steer(*stick, touches, keys);
  for (TouchButton* b : Buttons()) Press(*b, stick, touches, keys);
  Report(keys);
}

void TouchControls::Steer(TouchJoystick& stick, const std::vector<Touch>& touches, KeySet& keys) {
  // The first touch listed under an id is the oldest: a finger lifted and put down again
  // in one frame shows Ended first, then Began, and lets go of the stick.
  if (stick.Captured()) {
    if (const Touch* t = FindLive(touches, stick.Finger()))
      stick.Drag(t->position);
    else
      stick.Release();
  }
  for (const Touch& t : touches)
    if (!stick.Captured() && t.phase == TouchPhase::Began && stick.Contains(t.position))
      stick.Capture(t.id, t.position);
  const StickKeys dir = stick.Keys();
  for (Key k : kStickKeyList) keys[static_cast<int>(k)] = keys[static_cast<int>(k)] || dir.Holds(k);
}

void TouchControls::Press(TouchButton& button, const TouchJoystick* stick,
                          const std::vector<Touch>& touches, KeySet& keys) {
  bool pressed = false;
  for (const Touch& t : touches) {
    const bool steering = stick && stick->Captured() && stick->Finger() == t.id;
    pressed = pressed || (t.phase != TouchPhase::Ended && !steering && button.Contains(t.position));
  }
  button.SetPressed(pressed);
  if (auto k = button.LogicalKey(); k && pressed) keys[static_cast<int>(*k)] = true;
}

void TouchControls::Report(const KeySet& keys) {
  for (int k = 0; k < kKeyCount; ++k) {
    if (keys[k] == held_[k]) continue;
    held_[k] = keys[k];
    Input::SetKey(Input::Source::Overlay, static_cast<Key>(k), keys[k]);
  }
}

bool TouchControls::Covers(Vec2 pos) const {
  if (const TouchJoystick* stick = Joystick(); stick && stick->Contains(pos)) return true;
  for (const TouchButton* b : Buttons())
    if (b->Contains(pos)) return true;
  return false;
}

}  // namespace wg
