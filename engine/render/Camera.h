#pragma once
// The 2D orthographic camera. It looks at its object's position (z is ignored) and shows
// `orthographicSize` world units above and below its centre on the 1280x720 logical view.
//
// Screen points are logical pixels with the origin at the TOP-LEFT of the view and y
// growing downwards, the same as wg::Input's touches and pointer. (A bottom-left origin
// would be 720 - y.) World y grows upwards.
#include "engine/runtime/Affine.h"
#include "engine/runtime/Component.h"

namespace wg {

class Scene;

class Camera : public Component {
  WG_COMPONENT(Camera)
 public:
  static constexpr float kPixelWidth = 1280;
  static constexpr float kPixelHeight = 720;

  float orthographicSize = 5;  // half the view height, world units
  Color backgroundColor{0.08f, 0.09f, 0.12f, 1};

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first active camera tagged "MainCamera", else the first active camera, of the
  // running scene (or of `scene`); null when there is none.
  static Camera* Main();
  static Camera* MainIn(const Scene& scene);

  static float ScreenWidth() { return kPixelWidth; }
  static float ScreenHeight() { return kPixelHeight; }
  float Aspect() const { return kPixelWidth / kPixelHeight; }
  float ViewHeight() const { return 2 * orthographicSize; }
  float ViewWidth() const { return ViewHeight() * Aspect(); }
  // Logical pixels per world unit.
  float PixelsPerUnit() const;
  Vec2 Center() const;

  Vec2 ScreenToWorldPoint(Vec2 screenPx) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // World to logical pixels (y down) as a matrix.
  Affine WorldToScreen() const;

 private:
  static Camera* Search(const Scene& scene);
};

}  // namespace wg
