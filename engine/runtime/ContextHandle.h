#pragma once
// A static handle (an `Instance`) that is a view onto a handle kept in the current engine
// context: each context (a run, a test) starts with it empty. Reads like a Handle<T>.
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Handle.h"

namespace wg {

// `Tag` tells apart two views of the same type.
template <class T, class Tag = T>
class ContextHandle {
 public:
  Handle<T>& Ref() const { return EngineContext::Current().Get<Slot>().handle; }
  T* Get() const { return Ref().Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Handle<T>() const { return Ref(); }  // NOLINT: reads like the handle it views
  // Assigning to the view sets the handle it views (`Instance = this`).
  void operator=(Handle<T> h) const { Ref() = h; }  // NOLINT(misc-unconventional-assign-operator)
  bool WasSet() const { return Ref().WasSet(); }
  void Reset() const { Ref().Reset(); }

 private:
  struct Slot {
    Handle<T> handle;
  };
};

}  // namespace wg
