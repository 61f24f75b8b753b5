#pragma once
// A per-scene service (physics world, animation, audio) that steps with the frame.

namespace wg {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  // One fixed physics step of game time, after the components' FixedUpdate.
  virtual void FixedStep(float) {}
  // After timed sequences resume: animation advances and fires clip calls.
  virtual void AnimationStep(float) {}
  // After late update and deferred destruction.
  virtual void EndFrame() {}
  // Every object of the scene is about to go (a scene load).
  virtual void SceneCleared() {}

 protected:
  Scene& scene_;
};

}  // namespace wg
