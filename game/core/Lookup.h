#pragma once
// Finding a collaborator on another object: the component on a child reached by a path,
// or on the object itself; either reads empty when the object or the component is missing.
#include <string_view>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace wg {

template <class T>
wg::Handle<T> ComponentOn(const wg::GameObject* go) {
  return wg::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

template <class T>
wg::Handle<T> ChildComponent(const wg::GameObject* root, std::string_view path) {
  return ComponentOn<T>(root ? root->Find(path) : nullptr);
}

}  // namespace wg
