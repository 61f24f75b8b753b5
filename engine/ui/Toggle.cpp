/*
 * Keeps the active flag of `graphic` in step with isOn, and reports a change only when it comes
 * through UserSetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(Toggle);

void Toggle::Fields(FieldList& f) {
  SelectableFields(f);
  f("isOn", isOn);
  f("graphic", graphic);
  f("target", onChangeAction.target);
  f("component", onChangeAction.component);
  f("operation", onChangeAction.operation);
  f("argument", onChangeAction.argument);
}

void Toggle::LateUpdate() {
  // The base call does the tinting, which this override would otherwise drop.
  Selectable::LateUpdate();
  ShowState();
}

void Toggle::ShowState() {
  if (GameObject* g = graphic.Get(); g && g->ActiveSelf() != isOn) g->SetActive(isOn);
}

void Toggle::SetIsOn(bool on) {
  isOn = on;
  ShowState();
}

void Toggle::UserSetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOn(on);
  // The operation may destroy this toggle, so it is tracked before the listeners are called.
  HandleBase self(this);
  onChangeAction.Invoke(gameObject(), OpArg::Int(on ? 1 : 0));
  if (self.GetTracked()) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) UserSetIsOn(!isOn);
}

}  // namespace wg
