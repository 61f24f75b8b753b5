#pragma once
// The local values of every transform from an object up to its root, as they were when a
// physics component last read its world pose. While they all still match, the world pose
// is the same, so the per-step sync of resting colliders and bodies needs no matrix work.
#include <array>
#include <cstdint>

#include "engine/runtime/Math.h"

namespace wg {

class GameObject;

class PoseSnapshot {
 public:
  // Deeper trees are simply never taken as unchanged.
  static constexpr int kMaxDepth = 8;

  bool Matches(const GameObject* object) const;
  void Record(const GameObject* object);
  void Clear() { depth_ = 0; }

 private:
  struct Link {
    const GameObject* object;
    Vec2 position;
    float rotation;
    Vec2 scale;
  };
  std::array<Link, kMaxDepth> links_{};
  int depth_ = 0;  // 0: nothing recorded
};

}  // namespace wg
