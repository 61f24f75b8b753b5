/*
 * Keeps a list's position as a normalized value and converts it to an offset in canvas units for
 * dragging, the wheel and layout. User input goes through UserSetOffset, which clamps, stores and
 * reports a change; ApplyToContent later moves the content to match. A drag remembers the offset
 * and pointer height at its start, so BeginDrag must come before Drag and EndDrag have any effect.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace wg {

WG_REGISTER_COMPONENT(ScrollView);

void ScrollView::Fields(FieldList& f) {
  SelectableFields(f);
  f("content", content);
  f("contentHeight", contentHeight);
  f("verticalNormalizedPosition", verticalNormalizedPosition);
  f("scrollSensitivity", scrollSensitivity);
  f("target", target);
  f("component", component);
  f("beginDragOperation", beginDragOperation);
  f("endDragOperation", endDragOperation);
  f("changeOperation", changeOperation);
}

float ScrollView::ContentHeight() const {
  if (contentHeight > 0) return contentHeight;
  const GameObject* c = content.Get();
  const UIRect* r = c ? c->GetComponent<UIRect>() : nullptr;
  return r ? r->Size().y : 0.0f;
}

float ScrollView::ViewHeight() const {
  const UIRect* r = GetComponent<UIRect>();
  return r ? r->Size().y : 0.0f;
}

// Builds a temporary action for each call, since the three operations share one target and
// component.
void ScrollView::Call(const std::string& op, const OpArg& arg) const {
  if (op.empty()) return;
  UIAction{target, component, op, {}}.Invoke(gameObject(), arg);
}

void ScrollView::UserSetOffset(float offset) {
  const float range = ScrollRange();
  // With a range of 400, offset 100 gives 0.75. When the content fits there is nothing to divide
  // by, so the current position is kept, clamped.
  const float n = range > 0 ? Clamp01(1 - offset / range) : Clamp01(verticalNormalizedPosition);
  // Pulling past an end clamps to the same value and so reports nothing.
  if (n == verticalNormalizedPosition) return;
  verticalNormalizedPosition = n;
  // The operation may destroy this view, so the handle is checked before the listeners run.
  HandleBase self(this);
  Call(changeOperation, OpArg::Float(n));
  if (self.GetTracked()) onValueChanged.Invoke(n);
}

void ScrollView::BeginDrag(const PointerEvent& e) {
  dragging_ = true;
  startOffset_ = Offset();
  startY_ = e.pressLocal.y;  // the list follows the finger from where it went down
  Call(beginDragOperation);
}

// Local y grows upwards: a finger moving up carries the content up, deeper into the list.
void ScrollView::Drag(const PointerEvent& e) {
  // Measured from the start of the drag, not the last event, so overshooting an end builds up no
  // error.
  if (dragging_) UserSetOffset(startOffset_ + (e.local.y - startY_));
}

void ScrollView::EndDrag(const PointerEvent&) {
  if (!dragging_) return;
  // Cleared before the call, so the operation already sees IsDragging() as false.
  dragging_ = false;
  Call(endDragOperation);
}

void ScrollView::Scroll(float notches) {
  // Positive notches go towards the top: from offset 100, one notch at sensitivity 40 gives 60.
  if (IsInteractable()) UserSetOffset(Offset() - notches * scrollSensitivity);
}

void ScrollView::ApplyToContent() const {
  GameObject* c = content.Get();
  UIRect* cr = c ? c->GetComponent<UIRect>() : nullptr;
  const UIRect* view = GetComponent<UIRect>();
  if (!cr || !view || !c->IsDescendantOf(gameObject())) return;
  // The content's top edge, in this object's space, goes `Offset()` above the window's top.
  Vec2 top = c->transform().LocalMatrix().Apply({0, cr->LocalRect().yMax});
  // Content may sit several levels down, so its top edge is carried up through each parent in
  // between.
  for (GameObject* p = c->Parent(); p && p != gameObject(); p = p->Parent())
    top = p->transform().LocalMatrix().Apply(top);
  // With the window's top at 100 and an offset of 50 the target is 150; content whose top is at
  // 120 moves up by 30, and a repeat call moves it by 0.
  const float want = view->LocalRect().yMax + Offset();
  // The shift is in this object's space, so for a deeper parent it is converted through world
  // space into that parent's own, as a vector because only the distance matters.
  if (GameObject* parent = c->Parent(); parent == gameObject()) cr->Nudge({0, want - top.y});
  else cr->Nudge(parent->transform().LocalToWorld().Inverse().ApplyVector(
           gameObject()->transform().LocalToWorld().ApplyVector({0, want - top.y})));
}

}  // namespace wg
