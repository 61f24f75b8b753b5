#pragma once
// The base of the widgets a pointer can use (button, toggle, slider, scroll view). The
// UI system finds the nearest one above the element hit and sends it the pointer's down,
// drag, up and click. The widget's target graphic (its own object's Image or Text, or
// `targetGraphic`'s) is tinted for the normal, pressed and disabled looks.
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"

namespace wg {

class Graphic;

struct PointerEvent {
  int touchId = 0;
  Vec2 position;       // logical pixels, top-left origin
  Vec2 pressPosition;  // where it went down
  Vec2 local;          // `position` in the widget's local space (canvas units, y up)
  Vec2 pressLocal;     // `pressPosition` in that space
  Rect rect;           // the widget's rectangle in that space
  bool over = false;   // the pointer is over the widget now
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Handle<GameObject> targetGraphic;  // empty: a graphic on this object

  void LateUpdate() override;
  void OnDisable() override;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;

  // Pointer calls from the UI system (only while interactable).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Sliders take the drag themselves; the others hand it to a scroll view above them.
  virtual bool KeepsDrag() const { return false; }

  void SetPressed(bool pressed) { pressed_ = pressed; }
  // Applies the look for the current state now (LateUpdate does, every frame).
  void ApplyTint();

 protected:
  void SelectableFields(FieldList& f);

 private:
  bool pressed_ = false;
};

}  // namespace wg
