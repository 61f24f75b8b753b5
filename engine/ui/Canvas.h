#pragma once
// The root of a UI tree. Screen-space canvases cover the 1280x720 view and draw over the
// world: "ScreenSpaceOverlay" in front of everything, "ScreenSpaceCamera" just under the
// overlays; a camera canvas also moves its object in front of its camera every frame, so
// its elements have world positions inside the view (a world object can fly to one).
// "WorldSpace" canvases live in the world: their transform maps canvas units to world
// units, and they sort among the sprites by sorting layer and order.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Component.h"

namespace wg {

enum class CanvasMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  WG_COMPONENT(Canvas)
 public:
  std::string renderMode = "ScreenSpaceOverlay";
  Vec2 referenceResolution{1280, 720};
  int sortingOrder = 0;
  SortingLayerName sortingLayer = "UI";  // world-space canvases only
  Handle<Camera> worldCamera;            // the camera a camera canvas covers; empty: the main one

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  CanvasMode Mode() const;
  bool IsScreenSpace() const { return Mode() != CanvasMode::WorldSpace; }
  // True unless a canvas sits above this one (nested canvases draw with their root).
  bool IsRoot() const;
  // Screen pixels per canvas unit on the screen-space canvases.
  float ScaleFactor() const;
  // The canvas's own rectangle in its local space: the view for screen-space canvases,
  // its UIRect (or the reference resolution) for world-space ones.
  Rect RootRect() const;
  // Canvas space to logical screen pixels (y down); false when it cannot show.
  bool CanvasToScreen(Affine& out) const;
  Camera* TargetCamera() const;
  // A camera canvas: its object placed over the camera's view, one canvas unit being
  // ScaleFactor() pixels of it.
  void FollowCamera();
  int SortingLayerIndex() const { return sortingLayer.Index(); }
};

}  // namespace wg
