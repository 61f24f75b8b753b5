#pragma once
// Advances every live animator of a scene once a frame, after timed sequences resume.
// Only animators on active objects with the component enabled are listed, in the order
// they were last enabled, so asleep and disabled ones cost nothing.
#include <cstddef>
#include <cstdint>

#include "engine/runtime/FramePassList.h"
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
  FramePassList live_;      // keyed by enable order: a re-enabled animator goes last
  uint64_t nextOrder_ = 1;  // 0 marks an animator that is not listed
};

}  // namespace wg
