#pragma once
// The world part of a frame: sprites, tile maps, particles and what draw passes add
// (world-space canvases) seen by the camera, in sorting-layer, then sorting-order, then depth order (farther first;
// equal keys keep scene order). Engine-internal.
#include <vector>

#include "engine/runtime/Affine.h"

namespace wg {

class Camera;
class Component;
class Painter;
class Scene;

// What one walk over the scene finds for a frame.
struct FrameContents {
  enum class Kind { Sprite, Tilemap, Particles, Pass };
  struct Item {
    Kind kind;
    Component* component;
    Affine world;
    int pass = -1;  // Kind::Pass: the index in DrawPasses()
  };
  struct Key {
    int layer;
    int order;
    float z;
    int item;
  };
  std::vector<Item> items;
  std::vector<Key> keys;
  std::vector<std::vector<const Component*>> overlay;  // per draw pass, what it took

  void Clear() {
    items.clear(), keys.clear();
    for (auto& o : overlay) o.clear();
  }
};

void CollectFrame(const Scene& scene, FrameContents& out);
void DrawWorld(Painter& painter, FrameContents& contents, const Camera& camera);

}  // namespace wg
