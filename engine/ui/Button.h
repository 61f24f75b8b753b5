#pragma once
// A button: a click (down and up over it) calls its operation and its listeners.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAction.h"

namespace wg {

class Button : public Selectable {
  WG_COMPONENT(Button)
 public:
  UIAction onClickAction;  // fields "target", "component", "operation", "argument"
  UIEvent<> onClick;

  void Fields(FieldList& f) override;
  void Operations(OperationTable& t) override;
  void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
  void OnPointerUp(const PointerEvent&) override { SetPressed(false); }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  // Does what a click does, if the button is usable.
  void Click();
};

}  // namespace wg
