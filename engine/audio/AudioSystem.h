#pragma once
// Per-scene audio upkeep at the end of each frame: moves the silent clock on by the
// frame's unscaled time and stops sounds that reached the end of their clip.
#include <cstddef>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/SceneSystem.h"

namespace wg {

class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene) : SceneSystem(scene) {}

  // A source that started playing.
  void Add(AudioSource* source);
  size_t PlayingCount() const;

  void EndFrame() override;
  void SceneCleared() override { playing_.clear(); }

 private:
  std::vector<Handle<AudioSource>> playing_;
};

}  // namespace wg
