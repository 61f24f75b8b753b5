#pragma once
// One on-screen button ("Button-Space", "Button-J", ...): reports its key while any finger
// that does not steer the stick rests on it, so a thumb can slide from button to button.
// Geometry in logical pixels of the 1280x720 view, top-left origin, like touches.
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Component.h"

namespace wg {

class TouchButton : public Component {
  WG_COMPONENT(TouchButton)
 public:
  std::string key = "Space";  // a name of Input's key list
  Vec2 center{1110, 610};
  float radius = 46;
  float pressedScale = 0.9f;  // the button sinks a little while held
  std::string atlas = "ui";
  std::string frame = "button_jump";

  void Fields(FieldList& f) override;
  void OnDisable() override { SetPressed(false); }

  std::optional<Key> LogicalKey() const { return KeyFromName(key); }
  bool Contains(Vec2 pos) const { return (pos - center).LengthSquared() <= radius * radius; }
  bool Pressed() const { return pressed_; }
  void SetPressed(bool pressed);

 private:
  bool pressed_ = false;
  Vec2 restScale_{1, 1};
};

}  // namespace wg
