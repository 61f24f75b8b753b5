/*
 * Detects movement by comparing the stored local poses of an object and all its ancestors exactly,
 * so a moved parent counts as a change too.
 */
#include "engine/physics/PoseSnapshot.h"

#include "engine/runtime/GameObject.h"

namespace wg {
namespace {

bool Same(const Transform& t, const Vec2& position, float rotation, const Vec2& scale) {
  return t.localPosition == position && t.localRotation == rotation && t.localScale == scale;
}

}  // namespace

bool PoseSnapshot::Matches(const GameObject* object) const {
  // Depth 0 marks a snapshot with nothing usable, which never matches.
  if (depth_ == 0) return false;
  int i = 0;
  for (const GameObject* g = object; g; g = g->Parent(), ++i) {
    if (i == depth_) return false;  // the chain grew: reparented
    const Link& l = links_[i];
    if (l.object != g || !Same(g->transform(), l.position, l.rotation, l.scale)) return false;
  }
  // A shorter chain, as after losing a parent, fails here.
  return i == depth_;
}

void PoseSnapshot::Record(const GameObject* object) {
  depth_ = 0;
  int i = 0;
  for (const GameObject* g = object; g; g = g->Parent(), ++i) {
    // Too deep to store: depth stays 0, so Matches keeps reporting a change.
    if (i == kMaxDepth) return;
    const Transform& t = g->transform();
    links_[i] = {g, t.localPosition, t.localRotation, t.localScale};
  }
  depth_ = i;
}

}  // namespace wg
