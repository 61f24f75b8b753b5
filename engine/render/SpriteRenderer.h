#pragma once
// Draws one atlas frame at its object's transform. Animation sets `frame`.
//
// The frame's pivot sits on the object's position; the frame is frame pixels / the
// atlas's pixels per unit large (or `size` when set), scaled, rotated and mirrored by the
// world transform: a negative x scale shows it facing left.
#include <cstdint>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Affine.h"
#include "engine/runtime/Component.h"

namespace wg {

class Atlas;
struct AtlasFrame;

class SpriteRenderer : public Component {
  WG_COMPONENT(SpriteRenderer)
 public:
  std::string atlas;    // atlas name, e.g. "hero_AscKairo" (art/<atlas>.json)
  std::string frame;    // frame name inside the atlas, e.g. "Idle/0"
  Color color = Color::White();
  SortingLayerName sortingLayer = "Default";
  int sortingOrder = 0;
  std::string material = "Default";  // "Default" or "Glow" (the max-power look)
  bool flipX = false;
  Vec2 size{0, 0};  // world size; 0 keeps the frame's own size at the atlas's pixels per unit

  void Fields(FieldList& f) override;

  // The frame being shown, or null when the atlas or the frame is missing (warned once).
  const AtlasFrame* CurrentFrame() const;
  const Atlas* CurrentAtlas() const;
  // Frame size in the object's local units (before its transform).
  Vec2 LocalSize() const;
  // Maps the frame's unit square (u to the right, v downwards, as in the image) into the
  // object's local space; flipX and the pivot included.
  Affine LocalQuad() const;
  // World-space box around the drawn frame (empty at the position when nothing shows).
  Rect Bounds() const;
  bool IsGlow() const { return material == "Glow"; }
  int SortingLayerIndex() const { return sortingLayer.Index(); }

 private:
  void Resolve() const;
  Vec2 SizeOf(const AtlasFrame* f) const;  // LocalSize with the frame already resolved
  struct Cache {
    std::string atlas, frame;
    uint64_t generation = 0;
    const Atlas* a = nullptr;
    const AtlasFrame* f = nullptr;
  };
  mutable Cache cache_;
};

}  // namespace wg
