#pragma once
// A horizontal slider. A pointer pressed on it sets the value from where it is along the
// slider's rectangle, and keeps setting it while dragged; every change calls the change
// operation with the new value (a float) and the listeners. Setting the value from code
// (SetValue) tells nobody. Layout stretches `fillRect` from the left to the value and
// puts `handleRect` at it (their anchors' x).
#include "engine/render/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAction.h"

namespace wg {

class Slider : public Selectable {
  WG_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Handle<GameObject> fillRect;
  Handle<GameObject> handleRect;
  UIAction onChangeAction;  // fields "target", "component", "operation", "argument"
  UIEvent<float> onValueChanged;

  void Fields(FieldList& f) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override { SetPressed(false); }
  bool KeepsDrag() const override { return true; }

  void SetValue(float v);
  void UserSetValue(float v);
  float NormalizedValue() const;
  // The value a pointer at `local` (in the slider's space) over `rect` asks for.
  float ValueAt(Vec2 local, const Rect& rect) const;
  // Moves the fill and the handle to the value (the layout calls it).
  void ApplyToChildren() const;

 private:
  float Clamped(float v) const;
};

}  // namespace wg
