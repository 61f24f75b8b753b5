/*
 * Sends pointer clicks, the "Click" operation and direct calls through one method, which first
 * runs the authored action and then the code listeners.
 */
#include "engine/ui/Button.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"  // handle fields need the complete type

namespace wg {

WG_REGISTER_COMPONENT(Button);

void Button::Fields(FieldList& f) {
  SelectableFields(f);
  f("target", onClickAction.target);
  f("component", onClickAction.component);
  f("operation", onClickAction.operation);
  f("argument", onClickAction.argument);
}

void Button::Operations(OperationTable& t) { t("Click", [this] { Click(); }); }

void Button::Click() {
  if (!IsInteractable()) return;
  // The action may destroy this button, so the handle is checked before onClick, a member, is
  // touched.
  HandleBase self(this);
  onClickAction.Invoke(gameObject());
  if (self.GetTracked()) onClick.Invoke();
}

}  // namespace wg
