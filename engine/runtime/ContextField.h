#pragma once
// A static that is a view onto one field of a state kept in the current engine context, so
// code keeps writing `Library::Totalkill += 1` while every context (a run, a test) has its
// own value. Members are reached through `->` (`Library::Point->x`).
#include <utility>

#include "engine/runtime/EngineContext.h"

namespace wg {

template <class State, class T, T State::*Field>
class ContextField {
 public:
  T& Get() const { return EngineContext::Current().Get<State>().*Field; }
  operator T&() const { return Get(); }  // NOLINT: reads like the value it views
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }

  // Assigning to the view assigns the value it views.
  T& operator=(const T& v) const { return Get() = v; }  // NOLINT(misc-unconventional-assign-operator): `= {2, 3}` too
  template <class U>
  T& operator=(U&& v) const {  // NOLINT(misc-unconventional-assign-operator)
    return Get() = std::forward<U>(v);
  }
  template <class U>
  T& operator+=(U&& v) const {
    return Get() += std::forward<U>(v);
  }
  template <class U>
  T& operator-=(U&& v) const {
    return Get() -= std::forward<U>(v);
  }
  T& operator++() const { return ++Get(); }
  T& operator--() const { return --Get(); }
};

}  // namespace wg
