#pragma once
// Small helpers for the level objects that watch or switch lists of scene objects.
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace wg::level_objects {

// True when no entry still exists; an empty list counts as all gone.
inline bool AllGone(const std::vector<wg::Handle<wg::GameObject>>& objs) {
  for (const auto& o : objs)
    if (o && !o->IsDestroyed()) return false;
  return true;
}

// Switches every direct child of `go` on or off.
inline void SetChildrenActive(wg::GameObject& go, bool active) {
  for (size_t i = 0; i < go.ChildCount(); ++i) go.Child(i)->SetActive(active);
}

}  // namespace wg::level_objects
