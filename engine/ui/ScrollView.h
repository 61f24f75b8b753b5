#pragma once
// A vertical scroll view: its rectangle is the window, `content` the list that moves
// behind it (drawn and hit only inside the window). `verticalNormalizedPosition` is 1 with
// the content's top at the window's top and 0 with its bottom at the window's bottom; it
// is always kept within 0..1. Dragging moves the content with the pointer; the mouse
// wheel moves it by `scrollSensitivity` canvas units a notch. Begin drag, end drag and
// position changes may call operations on `target`.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIAction.h"

namespace wg {

class ScrollView : public Selectable {
  WG_COMPONENT(ScrollView)
 public:
  Handle<GameObject> content;
  float contentHeight = 0;  // canvas units; 0 takes the content's UIRect height
  float verticalNormalizedPosition = 1;
  float scrollSensitivity = 40;
  Handle<GameObject> target;
  std::string component;
  std::string beginDragOperation, endDragOperation, changeOperation;
  UIEvent<float> onValueChanged;

  void Fields(FieldList& f) override;

  // Set from code: clamped, reported to nobody.
  void SetNormalizedPosition(float n) { verticalNormalizedPosition = Clamp01(n); }
  float ContentHeight() const;
  float ViewHeight() const;
  // How far the content can move (0 when it fits in the window).
  float ScrollRange() const { return std::max(0.0f, ContentHeight() - ViewHeight()); }
  bool IsDragging() const { return dragging_; }

  void BeginDrag(const PointerEvent& e);
  void Drag(const PointerEvent& e);
  void EndDrag(const PointerEvent& e);
  void Scroll(float notches);
  // Places the content for the current position (the layout calls it).
  void ApplyToContent() const;

 private:
  float Offset() const { return (1 - Clamp01(verticalNormalizedPosition)) * ScrollRange(); }
  void UserSetOffset(float offset);
  void Call(const std::string& op, const OpArg& arg = {}) const;

  bool dragging_ = false;
  float startOffset_ = 0;
  float startY_ = 0;
};

}  // namespace wg
