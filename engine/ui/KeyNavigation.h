#pragma once
// Moving through a screen's widgets with the keyboard or a gamepad. While a KeyNavigation
// component is on in the scene, W/S/A/D (the arrows, the d-pad, the stick) move a focus
// ring to the nearest usable widget in that direction, Space or J (the pad's A and X)
// presses it, and A/D move a focused slider. Only a widget that a pointer could reach at
// its centre takes the focus, so a modal box keeps the focus inside it and a page shrunk
// to nothing offers nothing.
#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace wg {

class Painter;
class Selectable;
class UISystem;

class KeyNavigation : public Component {
  WG_COMPONENT(KeyNavigation)
 public:
  static constexpr float kSliderStep = 0.05f;

  void OnEnable() override;
  void OnDisable() override;
};

class FocusNavigator {
 public:
  // The frame's key work; nothing while no KeyNavigation is on.
  void Process(UISystem& ui);
  Selectable* Focused() const;
  void Focus(Selectable* s);
  void Enable(bool on) { users_ += on ? 1 : -1; }
  bool Enabled() const { return users_ > 0; }
  // On, and a key asks for it or a widget holds the focus: the frame needs the layout.
  bool HasWork() const;
  // The ring round the focused widget, over everything.
  void Draw(Painter& painter) const;
  void Clear() {
    focused_ = {};
    users_ = 0;
  }

 private:
  Selectable* Pick(UISystem& ui, Vec2 dir) const;
  bool Activate(Selectable& s) const;

  Handle<Selectable> focused_;
  int users_ = 0;
};

}  // namespace wg
