#pragma once
// Advances every enabled animator of a scene once a frame, after timed sequences resume.
#include <cstddef>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/SceneSystem.h"

namespace wg {

class Animator;

class AnimatorSystem : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t Count() const;

  void AnimationStep(float dt) override;
  void SceneCleared() override;

 private:
  void Compact();

  std::vector<Handle<Animator>> animators_;  // enable order; emptied handles are dropped
};

}  // namespace wg
