#pragma once
// What a widget does when used: a named operation on a target object, set in data, plus
// listeners added from C++.
//
// The operation is called on the component named `component` of `target`, or, with no
// component named, on every enabled component of it that has the operation
// (GameObject::SendOperation). No target means the widget's own object. `argument`, when
// given, is passed as int, float or string, whichever the operation takes; without it the
// widget passes its new value (a slider's value, a toggle's state).
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Operation.h"

namespace wg {

class GameObject;

struct UIAction {
  Handle<GameObject> target;
  std::string component;
  std::string operation;
  std::string argument;

  bool IsSet() const { return !operation.empty(); }
  // `value` is passed when no argument is authored.
  void Invoke(GameObject* self, const OpArg& value = {}) const;
};

// The authored argument as every kind an operation might take.
OpArg ParseOpArg(const std::string& text);

// Listeners from code. One bound to a component does nothing once that component is gone.
template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;
  void AddListener(Fn fn, const Component* owner = nullptr) {
    listeners_.push_back({std::move(fn), HandleBase(owner), owner != nullptr});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A copy: a listener may add or remove listeners.
    const auto now = listeners_;
    for (const auto& l : now)
      if (!l.bound || l.owner.GetTracked()) l.fn(args...);
  }

 private:
  struct Listener {
    Fn fn;
    HandleBase owner;
    bool bound;
  };
  std::vector<Listener> listeners_;
};

}  // namespace wg
