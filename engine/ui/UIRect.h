#pragma once
// Where a UI element sits inside its parent's rectangle, in canvas units (pixels of the
// 1280x720 reference on screen canvases; world-space canvases scale them by their
// transform). y grows upwards, as in every transform.
//
// The anchors are fractions of the parent's rectangle; `anchoredPosition` places the pivot
// relative to the anchors' reference point (the anchors' box at the pivot's fractions);
// the size is the anchors' box plus `sizeDelta`. Layout writes the object's local
// position; moving the object's local position moves `anchoredPosition` with it, so code
// and animation may move elements either way. Local scale and rotation act as usual,
// about the pivot: a bar with its pivot at the left grows rightwards through scale x.
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"

namespace wg {

class UIRect : public Component {
  WG_COMPONENT(UIRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void Fields(FieldList& f) override;
  void OnCloned(const Component& original) override;

  // Places the object inside `parent` (the parent's rectangle in the parent's local
  // space) and returns its own rectangle in its local space.
  Rect Layout(const Rect& parent);
  // The rectangle of the last layout, in the object's local space (pivot at 0, 0).
  const Rect& LocalRect() const { return rect_; }
  Vec2 Size() const { return rect_.Size(); }
  // Moves the element by `delta` (parent space) after layout; the move persists.
  void Nudge(Vec2 delta);

 private:
  Rect rect_{-50, -50, 50, 50};
  Vec2 written_;
  bool laidOut_ = false;
};

}  // namespace wg
