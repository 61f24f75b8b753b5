#pragma once
// Moves the background layers (objects tagged "BackGround") with the camera, each by its
// own factor: minus the layer's z. A layer at z -0.9 keeps nearly still on screen (far
// away), one at z 0 stays put in the world, one at a positive z runs against the camera.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Parallaxing : public wg::Component {
  WG_COMPONENT(Parallaxing)
 public:
  std::vector<wg::Handle<wg::GameObject>> backgrounds;  // found at start
  std::vector<float> ParallaxingScale;                  // per layer: minus its z at start
  float Smoothing = 1;                                  // per-frame blend; 1 follows exactly
  wg::Handle<wg::GameObject> cam;                       // the main camera's object
  wg::Vec3 CameraPos;                                   // the camera at the previous frame

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;

 private:
  bool HasBackgrounds() const;
  void MoveLayer(wg::GameObject& layer, float scale, wg::Vec2 cameraMove) const;
};

}  // namespace wg
