#pragma once
// An on/off switch. A click flips `isOn`, shows or hides `graphic` (the check mark) and
// calls the change operation with the new state (as an int 0/1 or bool) and the
// listeners. Setting the state from code (SetIsOn) tells nobody.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAction.h"

namespace wg {

class Toggle : public Selectable {
  WG_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Handle<GameObject> graphic;  // shown while on
  UIAction onChangeAction;     // fields "target", "component", "operation", "argument"
  UIEvent<bool> onValueChanged;

  void Fields(FieldList& f) override;
  void OnEnable() override { ShowState(); }
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
  void OnPointerUp(const PointerEvent&) override { SetPressed(false); }
  void OnPointerClick(const PointerEvent&) override;

  void SetIsOn(bool on);
  // The state changed by the user: shown and reported.
  void UserSetIsOn(bool on);

 private:
  void ShowState();
};

}  // namespace wg
