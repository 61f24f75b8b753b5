/*
 * Shifts background layers by a share of each camera movement. Start pairs every tagged layer with
 * a factor and records the camera position; Update measures the movement since the last frame and
 * passes it to MoveLayer.
 */
#include "game/level/Parallaxing.h"

#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(Parallaxing);

namespace {
wg::Vec3 PositionOf(const wg::GameObject& go) {
  const wg::Vec2 p = go.transform().Position();
  return {p.x, p.y, go.transform().Z()};
}
}  // namespace

void Parallaxing::Fields(wg::FieldList& f) {
  f("backgrounds", backgrounds);
  f("ParallaxingScale", ParallaxingScale);
  f("Smoothing", Smoothing);
  f("cam", cam);
  f("CameraPos", CameraPos);
}

void Parallaxing::Start() {
  if (wg::Camera* main = wg::Camera::MainIn(*scene())) cam = main->gameObject();
  // Gives the first Update a baseline, so layers do not jump by the camera's whole offset.
  if (cam) CameraPos = PositionOf(*cam);
  backgrounds.clear();
  ParallaxingScale.clear();
  for (wg::GameObject* layer : scene()->FindAllWithTag("BackGround")) {
    backgrounds.emplace_back(layer);
    ParallaxingScale.push_back(-layer->transform().Z());
  }
}

bool Parallaxing::HasBackgrounds() const {
  for (const auto& b : backgrounds)
    if (b) return true;
  return false;
}

void Parallaxing::MoveLayer(wg::GameObject& layer, float scale, wg::Vec2 cameraMove) const {
  const wg::Vec2 at = layer.transform().Position();
  // With scale 0.9 and a camera move of 2, the target lies 1.8 further on; Smoothing 0.5 would
  // cover 0.9, and the rest is not caught up later.
  const wg::Vec2 target = at + cameraMove * scale;
  // A blend per frame, not per second: the game's layers use 1 and follow at once.
  layer.transform().SetPosition({wg::Lerp(at.x, target.x, Smoothing), wg::Lerp(at.y, target.y, Smoothing)});
}

void Parallaxing::Update() {
  if (!HasBackgrounds()) {
    // Removes only this component, not its object.
    scene()->Destroy(this);
    return;
  }
  if (!cam) return;
  const wg::Vec3 now = PositionOf(*cam);
  const wg::Vec2 moved{now.x - CameraPos.x, now.y - CameraPos.y};
  for (size_t i = 0; i < backgrounds.size() && i < ParallaxingScale.size(); ++i)
    if (wg::GameObject* layer = backgrounds[i].Get()) MoveLayer(*layer, ParallaxingScale[i], moved);
  // Stored after the layers have moved, since the difference is their input.
  CameraPos = now;
}

}  // namespace wg
