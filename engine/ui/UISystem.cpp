/*
 * Routes touches and wheel notches to widgets. Process runs at most once a frame: it lays out the
 * scene if needed, hands each touch to Began, Moved or Ended, then applies the wheel and lets the
 * navigator work. A touch that lands on the UI gets a Press, which remembers the widget and scroll
 * view found at its start, so later phases go to those and not to whatever lies under the pointer
 * by then. Canvases and press targets are held by handle and looked up at each use, since either
 * may vanish between frames.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIRect.h"

namespace wg {
namespace {

struct Wheel {
  float notches = 0;
};
float& WheelPending() { return EngineContext::Current().Get<Wheel>().notches; }

// No value means no clip yet, so the first box is taken as it is.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  return Rect{std::max(a->xMin, b.xMin), std::max(a->yMin, b.yMin), std::min(a->xMax, b.xMax),
              std::min(a->yMax, b.yMax)};
}

bool Invertible(const Affine& m) { return std::fabs(m.Determinant()) > 1e-12f; }

bool GraphicHit(const GameObject& go, const Affine& m, Vec2 pos) {
  if (!Invertible(m)) return false;
  const Vec2 local = m.Inverse().Apply(pos);
  for (const Graphic* g : go.GetComponents<Graphic>())
    if (g->Enabled() && g->raycastTarget && g->LocalRect().Contains(local)) return true;
  return false;
}

// Children are tried last to first and before their parent, the reverse of drawing, so the topmost
// graphic wins. The clip is passed by value: a scroll view narrows it for its own subtree and
// leaves its siblings alone. A point outside the clip rules out the whole subtree.
GameObject* HitNode(GameObject& go, const Affine& m, std::optional<Rect> clip, Vec2 pos) {
  if (!go.ActiveInHierarchy()) return nullptr;
  if (const ScrollView* sv = go.GetComponent<ScrollView>(); sv && sv->Enabled()) {
    const UIRect* r = go.GetComponent<UIRect>();
    clip = Intersect(clip, ScreenBox(m, r ? r->LocalRect() : Rect{}));
  }
  if (clip && !clip->Contains(pos)) return nullptr;
  const auto& children = go.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitNode(**it, m * (*it)->transform().LocalMatrix(), clip, pos)) return hit;
  return GraphicHit(go, m, pos) ? &go : nullptr;
}

// Disabled components are passed over and the climb goes on, so a disabled button inside a scroll
// view does not hide that view.
template <class T>
T* FirstAbove(GameObject* go) {
  for (GameObject* g = go; g; g = g->Parent())
    for (T* t : g->GetComponents<T>())
      if (t->Enabled()) return t;
  return nullptr;
}

bool IsSelfOrBelow(const GameObject* hit, const GameObject* widget) {
  return hit && (hit == widget || hit->IsDescendantOf(widget));
}

}  // namespace

bool UISystem::PointerOverUI(Vec2 screenPx) {
  Scene* s = Scene::Current();
  UISystem* ui = s ? s->FindSystem<UISystem>() : nullptr;
  if (!ui) return false;
  ui->LayOutForPointers();
  return ui->HitTest(screenPx) != nullptr;
}

void UISystem::LayOutForPointers() {
  // Shared by PointerOverUI and Process, so whichever asks first in a frame pays for the layout
  // and the other reuses it.
  if (laidOut_ == Time::FrameCount()) return;
  laidOut_ = Time::FrameCount();
  LayoutScene(scene_);
}

void UISystem::FeedWheel(float notches) { WheelPending() += notches; }

void UISystem::AddCanvas(Canvas* c) {
  for (auto& h : canvases_)
    if (h.Get() == c) return;
  canvases_.emplace_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
  // Handles whose canvas is already gone are dropped along the way.
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h.Get() || h.Get() == c; });
}

std::vector<Canvas*> UISystem::Canvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_)
    if (Canvas* c = h.Get()) out.push_back(c);
  return out;
}

void UISystem::SceneCleared() {
  canvases_.clear();
  presses_.clear();
  navigator_.Clear();
}

std::vector<Canvas*> UISystem::HitOrder() const {
  std::vector<Canvas*> list;
  for (Canvas* c : Canvases())
    if (c->IsActiveAndEnabled() && c->IsRoot()) list.push_back(c);
  // Back to front, then reversed: the last drawn is hit first.
  auto key = [](const Canvas* c) {
    // World canvases rank 0, camera canvases 1 and overlays 2. The sorting layer counts only in
    // the world group; an overlay with order -5 still beats a camera canvas with order 10.
    if (c->Mode() == CanvasMode::WorldSpace) return std::make_tuple(0, c->SortingLayerIndex(), c->sortingOrder);
    return std::make_tuple(c->Mode() == CanvasMode::ScreenSpaceOverlay ? 2 : 1, 0, c->sortingOrder);
  };
  std::stable_sort(list.begin(), list.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  std::reverse(list.begin(), list.end());
  return list;
}

GameObject* UISystem::HitTest(Vec2 pos) const {
  for (Canvas* c : HitOrder()) {
    Affine m;
    if (!c->CanvasToScreen(m)) continue;
    if (GameObject* hit = HitNode(*c->gameObject(), m, std::nullopt, pos)) return hit;
  }
  return nullptr;
}

void UISystem::Process() {
  if (lastFrame_ == Time::FrameCount()) return;
  lastFrame_ = Time::FrameCount();
  // Taken before the early return and reset to zero, so one turn of the wheel is applied in one
  // frame only.
  const float wheel = std::exchange(WheelPending(), 0.0f);
  // Pointers and the focus ring hit what is laid out now; with neither at work the next
  // draw lays out by itself.
  if (Input::Touches().empty() && wheel == 0 && !navigator_.HasWork()) return;
  LayOutForPointers();
  for (const Touch& t : Input::Touches()) OnTouch(t);
  if (wheel != 0) ApplyWheel(wheel);
  navigator_.Process(*this);
}

void UISystem::OnTouch(const Touch& t) {
  if (t.phase == TouchPhase::Began) return Began(t);
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.touchId == t.id; });
  if (it == presses_.end()) return;
  if (t.phase != TouchPhase::Ended) return Moved(*it, t);
  // Copied and removed before the callbacks run, as a handler may clear the scene and with it the
  // list.
  Press p = *it;
  presses_.erase(it);
  Ended(p, t);
}

PointerEvent UISystem::EventFor(const Component& widget, const Touch& t, const Press& p) const {
  PointerEvent e;
  e.touchId = t.id;
  e.position = t.position;
  e.pressPosition = p.start;
  const GameObject& go = *widget.gameObject();
  if (const UIRect* r = go.GetComponent<UIRect>()) e.rect = r->LocalRect();
  Affine m;
  // If the widget cannot be mapped to the screen, the local points keep their defaults.
  if (UIToScreen(go, m) && Invertible(m)) {
    e.local = m.Inverse().Apply(t.position);
    e.pressLocal = m.Inverse().Apply(p.start);
  }
  e.over = IsSelfOrBelow(HitTest(t.position), &go);
  return e;
}

void UISystem::Began(const Touch& t) {
  // A touch id can come round again, so a leftover press with the same id is dropped first.
  std::erase_if(presses_, [&](const Press& p) { return p.touchId == t.id; });
  if (Input::IsOverControls(t.position)) return;
  GameObject* hit = HitTest(t.position);
  if (!hit) return;
  Press p{t.id, {}, {}, t.position, false};
  // The nearest enabled widget decides: if it is not interactable, the press gets no target, and
  // no widget further up is tried.
  if (Selectable* s = FirstAbove<Selectable>(hit); s && s->IsInteractable()) p.target = s;
  if (ScrollView* sv = FirstAbove<ScrollView>(hit); sv && sv->IsInteractable()) p.scroll = sv;
  presses_.push_back(p);
  if (Selectable* s = p.target.Get()) s->OnPointerDown(EventFor(*s, t, p));
}

void UISystem::Moved(Press& p, const Touch& t) {
  Selectable* s = p.target.Get();
  // Returning here keeps the scroll view still for the whole press, even while the widget is not
  // interactable.
  if (s && s->KeepsDrag()) {
    if (s->IsInteractable()) s->OnDrag(EventFor(*s, t, p));
    return;
  }
  ScrollView* sv = p.scroll.Get();
  if (!sv) return;
  // Distance is measured from the start of the press, so slow movement adds up. Crossing the
  // threshold hands the press over for good: the target is cleared, and its release can no longer
  // click.
  if (!p.dragging && Distance(t.position, p.start) > kDragThreshold) {
    p.dragging = true;
    if (s) s->SetPressed(false);
    p.target = {};
    sv->BeginDrag(EventFor(*sv, t, p));
  }
  if (p.dragging) sv->Drag(EventFor(*sv, t, p));
}

void UISystem::Ended(Press& p, const Touch& t) {
  if (p.dragging) {
    if (ScrollView* sv = p.scroll.Get()) sv->EndDrag(EventFor(*sv, t, p));
    return;
  }
  Selectable* s = p.target.Get();
  if (!s) return;
  const PointerEvent e = EventFor(*s, t, p);
  // The up call is made even if the widget has stopped being interactable, so it can leave its
  // pressed state. A click also needs the pointer over the widget.
  s->OnPointerUp(e);
  if (e.over && s->IsInteractable()) s->OnPointerClick(e);
}

void UISystem::ApplyWheel(float notches) {
  // The wheel follows the pointer position and needs no press; the nearest enabled scroll view
  // above the hit takes all the notches.
  GameObject* hit = HitTest(Input::PointerPosition());
  if (ScrollView* sv = hit ? FirstAbove<ScrollView>(hit) : nullptr) sv->Scroll(notches);
}

}  // namespace wg
