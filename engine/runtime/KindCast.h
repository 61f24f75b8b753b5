#pragma once
// dynamic_cast for components, with the answer kept per concrete type. Per-frame walks
// (GetComponent in updates, the UI's layout and draw) ask the same question of the same
// few types again and again; a failed dynamic_cast walks the class tree every time.
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

template <class T>
T* KindCast(Component* c) {
  using Base = std::remove_cv_t<T>;
  if constexpr (!std::is_base_of_v<Component, Base>) {
    return dynamic_cast<T*>(c);  // an interface beside Component: no fixed offset to keep
  } else {
    if (!c) return nullptr;
    // One list per T, of the concrete types seen and whether each is a T.
    static std::vector<std::pair<const std::type_info*, bool>> seen;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, is] : seen)
      if (t == type) return is ? static_cast<T*>(c) : nullptr;
    T* cast = dynamic_cast<T*>(c);
    seen.emplace_back(type, cast != nullptr);
    return cast;
  }
}

template <class T>
T* KindCast(const Component* c) {
  return KindCast<T>(const_cast<Component*>(c));
}

}  // namespace wg
