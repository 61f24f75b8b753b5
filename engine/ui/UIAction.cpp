/*
 * Turns an action authored as text into a call on a live object: the target is resolved first,
 * then the argument, then the component. A call that finds no taker is logged, not treated as an
 * error.
 */
#include "engine/ui/UIAction.h"

#include <charconv>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace wg {

OpArg ParseOpArg(const std::string& text) {
  // Starts as a string and is overridden only if the whole text parses: "12" ends as Int, "1.5" as
  // Float with i = 1, "12px" stays a String.
  OpArg a = OpArg::String(text);
  const char* end = text.data() + text.size();
  float f = 0;
  if (auto r = std::from_chars(text.data(), end, f); r.ec == std::errc() && r.ptr == end) {
    a.kind = OpArg::Kind::Float;
    a.f = f;
    a.i = static_cast<int>(f);
  }
  int i = 0;
  if (auto r = std::from_chars(text.data(), end, i); r.ec == std::errc() && r.ptr == end) {
    a.kind = OpArg::Kind::Int;
    a.i = i;
  }
  if (text == "true" || text == "false") {
    a.kind = OpArg::Kind::Int;
    a.i = text == "true";
    a.f = float(a.i);
  }
  return a;
}

void UIAction::Invoke(GameObject* self, const OpArg& value) const {
  if (!IsSet()) return;
  GameObject* go = target.WasSet() ? target.Get() : self;
  if (!go) return;  // the target is gone
  const OpArg arg = argument.empty() ? value : ParseOpArg(argument);
  if (component.empty()) {
    if (!go->SendOperation(operation, arg)) LogWarning(go->name + " has no operation " + operation);
    return;
  }
  Component* c = go->GetComponentByName(component);
  if (!c || !c->CallOperation(operation, arg))
    LogWarning(go->name + ": no " + component + "." + operation + " to call");
}

}  // namespace wg
