#pragma once
// Draws one atlas frame at its object's transform. Animation sets `frame`.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class SpriteRenderer : public Component {
  WG_COMPONENT(SpriteRenderer)
 public:
  std::string atlas;    // atlas name, e.g. "hero_AscKairo" (art/<atlas>.json)
  std::string frame;    // frame name inside the atlas, e.g. "Idle/0"
  Color color = Color::White();
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  std::string material = "Default";  // "Default" or "Glow" (the max-power look)
  bool flipX = false;
  Vec2 size{0, 0};  // world size; 0 keeps the frame's own size at the atlas's pixels per unit

  void Fields(FieldList& f) override;
};

}  // namespace wg
