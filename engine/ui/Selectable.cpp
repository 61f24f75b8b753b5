/*
 * Derives one tint from the interactable and pressed flags and pushes it to the target graphic
 * each LateUpdate, so changing a flag or colour takes effect without a further call.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

namespace wg {

void Selectable::SelectableFields(FieldList& f) {
  f("interactable", interactable);
  f("normalColor", normalColor);
  f("pressedColor", pressedColor);
  f("disabledColor", disabledColor);
  f("targetGraphic", targetGraphic);
}

Graphic* Selectable::TargetGraphic() const {
  // Once a target was set, losing it yields null, not this object's graphic.
  const GameObject* go = targetGraphic.WasSet() ? targetGraphic.Get() : gameObject();
  return go ? go->GetComponent<Graphic>() : nullptr;
}

void Selectable::ApplyTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!interactable) g->SetTint(disabledColor);
  else g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

}  // namespace wg
