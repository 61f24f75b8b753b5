/*
 * Maps canvas units to screen pixels or world units and registers the canvas with the scene's
 * UISystem while it is enabled. Mode and scale are worked out from the fields on each call, so a
 * changed field takes effect at the next use. A root camera canvas is placed over its camera on
 * enabling and again in each LateUpdate.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace wg {

WG_REGISTER_COMPONENT(Canvas);

void Canvas::Fields(FieldList& f) {
  f("renderMode", renderMode);
  f("referenceResolution", referenceResolution);
  f("sortingOrder", sortingOrder);
  f("sortingLayer", sortingLayer.Edit());
  f("worldCamera", worldCamera);
}

void Canvas::OnEnable() {
  if (Scene* s = scene()) s->System<UISystem>().AddCanvas(this);
  if (!IsRoot()) return;
  // The canvas is moved over its camera before its children are laid out.
  FollowCamera();
  LayoutCanvas(*this);
}

void Canvas::OnDisable() {
  if (Scene* s = scene())
    if (UISystem* ui = s->FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

void Canvas::Update() {
  if (Scene* s = scene()) s->System<UISystem>().Process();
}

void Canvas::LateUpdate() { FollowCamera(); }

// An unknown renderMode string counts as an overlay.
CanvasMode Canvas::Mode() const {
  if (renderMode == "ScreenSpaceCamera") return CanvasMode::ScreenSpaceCamera;
  if (renderMode == "WorldSpace") return CanvasMode::WorldSpace;
  return CanvasMode::ScreenSpaceOverlay;
}

// The search starts at the parent so that this canvas does not find itself.
bool Canvas::IsRoot() const {
  const GameObject* p = gameObject() ? gameObject()->Parent() : nullptr;
  return !p || !p->GetComponentInParent<Canvas>();
}

// The smaller ratio wins, so the whole reference area fits: 2560x720 on the 1280x720 view gives
// min(0.5, 1) = 0.5, and RootRect then spans 2560x1440 units. The floor of 1 prevents division by
// zero.
float Canvas::ScaleFactor() const {
  const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
  return std::min(Camera::kPixelWidth / rw, Camera::kPixelHeight / rh);
}

Rect Canvas::RootRect() const {
  if (IsScreenSpace()) {
    const float k = ScaleFactor();
    const float w = Camera::kPixelWidth / k, h = Camera::kPixelHeight / k;
    return {-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f};
  }
  if (UIRect* r = GetComponent<UIRect>()) {
    // Size 200x100 with pivot (0.5, 0) gives x from -100 to 100 and y from 0 to 100.
    const Vec2 s = r->sizeDelta, p = r->pivot;
    return {-p.x * s.x, -p.y * s.y, (1 - p.x) * s.x, (1 - p.y) * s.y};
  }
  const Vec2 s = referenceResolution;
  return {-s.x * 0.5f, -s.y * 0.5f, s.x * 0.5f, s.y * 0.5f};
}

Camera* Canvas::TargetCamera() const {
  if (Camera* c = worldCamera.Get()) return c;
  if (const Scene* s = scene()) return Camera::MainIn(*s);
  return nullptr;
}

bool Canvas::CanvasToScreen(Affine& out) const {
  if (IsScreenSpace()) {
    const float k = ScaleFactor();
    // The origin lands at the view's centre and y is flipped: at scale 1, (100, 50) goes to pixel
    // (740, 310).
    out = {k, 0, 0, -k, Camera::kPixelWidth * 0.5f, Camera::kPixelHeight * 0.5f};
    return true;
  }
  const Camera* cam = TargetCamera();
  if (!cam) return false;
  out = cam->WorldToScreen() * transform().LocalToWorld();
  return true;
}

void Canvas::FollowCamera() {
  if (Mode() != CanvasMode::ScreenSpaceCamera || !IsRoot()) return;
  const Camera* cam = TargetCamera();
  if (!cam || cam->PixelsPerUnit() <= 0) return;
  // With scale 1 and 100 pixels per world unit this is 0.01, so 1280 canvas units span 12.8 world
  // units.
  const float unit = ScaleFactor() / cam->PixelsPerUnit();  // world units per canvas unit
  transform().SetWorldMatrix(Affine::Compose(cam->Center(), 0, {unit, unit}));
}

}  // namespace wg
