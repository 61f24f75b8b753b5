/*
 * Picks a scene's main camera and converts between world units and logical pixels. MainIn answers
 * from a cache held per engine context, stamped with the scene and a generation counter that
 * OnEnable and OnDisable advance; it falls back to Search when either stamp differs or the kept
 * camera is gone or inactive. Both point conversions go through WorldToScreen, so they stay each
 * other's inverse.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(Camera);

namespace {

// Main() is asked for many times a frame; the answer is kept until a camera is switched
// on or off (which an object's activation does too) or another scene runs, so frames do
// not walk the scene for it.
struct MainCache {
  const Scene* scene = nullptr;
  uint64_t generation = 0;
  Handle<Camera> camera;
  bool found = false;
};

// Starts at 1 while an empty cache holds 0, so a new cache never counts as fresh.
uint64_t& Generation() {
  static uint64_t g = 1;
  return g;
}

MainCache& Cache() { return EngineContext::Current().Get<MainCache>(); }

}  // namespace

void Camera::Fields(FieldList& f) {
  f("orthographicSize", orthographicSize);
  f("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { ++Generation(); }
void Camera::OnDisable() { ++Generation(); }

Camera* Camera::Search(const Scene& scene) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  scene.ForEachObject([&](GameObject* g) {
    if (!g->ActiveInHierarchy()) return true;
    for (Camera* c : g->GetComponents<Camera>()) {
      if (!c->Enabled()) continue;
      if (!first) first = c;
      if (g->CompareTag("MainCamera")) {
        tagged = c;
        return false;
      }
    }
    return true;
  });
  return tagged ? tagged : first;
}

Camera* Camera::MainIn(const Scene& scene) {
  MainCache& c = Cache();
  const bool fresh = c.scene == &scene && c.generation == Generation();
  if (fresh && !c.found) return nullptr;
  if (fresh)
    if (Camera* cam = c.camera.Get(); cam && cam->IsActiveAndEnabled()) return cam;
  Camera* cam = Search(scene);
  // A null result is stored too, with `found` false, so a scene without a camera is not walked
  // again until a stamp changes.
  c = {&scene, Generation(), Handle<Camera>(cam), cam != nullptr};
  return cam;
}

Camera* Camera::Main() {
  Scene* s = Scene::Current();
  return s ? MainIn(*s) : nullptr;
}

float Camera::PixelsPerUnit() const {
  const float h = ViewHeight();
  return h > 1e-6f ? kPixelHeight / h : 0.0f;
}

Vec2 Camera::Center() const { return gameObject() ? transform().Position() : Vec2{}; }

Affine Camera::WorldToScreen() const {
  const float k = PixelsPerUnit();
  const Vec2 c = Center();
  // With size 5 and centre (0, 0), k is 720 / 10 = 72, so world (1, 1) lands on pixel (712, 288);
  // the -k flips y.
  return {k, 0, 0, -k, kPixelWidth * 0.5f - c.x * k, kPixelHeight * 0.5f + c.y * k};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screenPx) const { return WorldToScreen().Inverse().Apply(screenPx); }

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreen().Apply(world); }

}  // namespace wg
