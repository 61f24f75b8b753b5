/*
 * Moves a focus among the scene's selectables by key and passes presses on to them. KeyNavigation
 * components switch the UISystem's single navigator on and off by counting users, and its Process
 * reads the frame's keys, lays out the UI, drops a focus that is no longer reachable, then moves a
 * slider or picks a new widget and presses it. The focus is a handle, fetched again at each use.
 */
#include "engine/ui/KeyNavigation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace wg {

WG_REGISTER_COMPONENT(KeyNavigation);

void KeyNavigation::OnEnable() {
  if (Scene* s = scene()) s->System<UISystem>().Navigator().Enable(true);
}

void KeyNavigation::OnDisable() {
  if (Scene* s = scene())
    if (UISystem* ui = s->FindSystem<UISystem>()) ui->Navigator().Enable(false);
}

namespace {

// Fails for widgets without a UIRect or a way to the screen, and for boxes of a pixel or less in
// either dimension.
bool ScreenBoxOf(const Selectable& s, Rect& out) {
  const UIRect* r = s.GetComponent<UIRect>();
  Affine m;
  if (!r || !UIToScreen(*s.gameObject(), m)) return false;
  out = ScreenBox(m, r->LocalRect());
  return out.Width() > 1 && out.Height() > 1;
}

// Usable, and what a pointer at its centre would reach.
bool Reachable(const UISystem& ui, const Selectable& s, Vec2& centre) {
  Rect box;
  if (!s.IsInteractable() || !ScreenBoxOf(s, box)) return false;
  centre = {(box.xMin + box.xMax) * 0.5f, (box.yMin + box.yMax) * 0.5f};
  // A hit on a child counts as well, such as a label lying over its button.
  const GameObject* hit = ui.HitTest(centre);
  return hit && (hit == s.gameObject() || hit->IsDescendantOf(s.gameObject()));
}

// One direction a frame: W wins over S, then A, then D, so diagonals never occur.
Vec2 Direction() {
  if (Input::GetRawKeyDown(Key::W)) return {0, -1};  // screen y grows downwards
  if (Input::GetRawKeyDown(Key::S)) return {0, 1};
  if (Input::GetRawKeyDown(Key::A)) return {-1, 0};
  if (Input::GetRawKeyDown(Key::D)) return {1, 0};
  return {0, 0};
}

}  // namespace

Selectable* FocusNavigator::Focused() const { return focused_.Get(); }

// A held focus counts as work even with no key down, since the ring must follow its widget.
bool FocusNavigator::HasWork() const {
  if (!Enabled()) return false;
  if (focused_.Get()) return true;
  for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::Space, Key::J})
    if (Input::GetRawKeyDown(k)) return true;
  return false;
}
void FocusNavigator::Focus(Selectable* s) { focused_ = s; }

Selectable* FocusNavigator::Pick(UISystem& ui, Vec2 dir) const {
  std::vector<Selectable*> all = ui.GetScene().FindObjectsOfType<Selectable>();
  Vec2 from{-1e6f, -1e6f};
  Selectable* cur = focused_.Get();
  // An unreachable focus is treated as none, so from is used only when it holds a real centre.
  if (cur && !Reachable(ui, *cur, from)) cur = nullptr;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    Vec2 c;
    if (s == cur || !Reachable(ui, *s, c)) continue;
    float score;
    if (!cur) {
      // Height weighs four times as much as x: (600, 50) scores 800 and beats (100, 200) with 900.
      score = c.y * 4 + c.x;  // no focus yet: the first in reading order
    } else {
      const Vec2 d = c - from;
      const float along = d.x * dir.x + d.y * dir.y;
      // Skips widgets behind, level with or barely ahead of the focus.
      if (along <= 1) continue;
      // Sideways distance costs 2.5 times: moving right, an offset of (100, 40) scores 100 + 2.5 *
      // 40 = 200 and loses to (180, 0) with 180.
      score = along + 2.5f * std::fabs(d.x * dir.y - d.y * dir.x);
    }
    if (score < bestScore) bestScore = score, best = s;
  }
  // With nothing further that way, the focus stays where it is.
  return best ? best : cur;
}

// Other selectables, sliders among them, ignore a press and give false.
bool FocusNavigator::Activate(Selectable& s) const {
  if (auto* b = dynamic_cast<Button*>(&s)) return b->Click(), true;
  if (auto* t = dynamic_cast<Toggle*>(&s)) return t->UserSetIsOn(!t->isOn), true;
  return false;
}

void FocusNavigator::Process(UISystem& ui) {
  if (!Enabled()) return;
  const Vec2 dir = Direction();
  const bool press = Input::GetRawKeyDown(Key::Space) || Input::GetRawKeyDown(Key::J);
  if (dir.x == 0 && dir.y == 0 && !press) return;
  // Needed before the reachability tests, which rely on laid-out rectangles.
  ui.LayOutForPointers();
  Selectable* cur = focused_.Get();
  Vec2 at;
  if (cur && !Reachable(ui, *cur, at)) focused_ = cur = nullptr;
  auto* slider = dynamic_cast<Slider*>(cur);
  // A and D are spent on the value, one step being 0.5 on a 0 to 10 slider; W and S still leave
  // it.
  if (slider && dir.y == 0 && dir.x != 0) {
    const float range = slider->maxValue - slider->minValue;
    slider->UserSetValue(slider->value + dir.x * KeyNavigation::kSliderStep * range);
    return;
  }
  if (dir.x != 0 || dir.y != 0) focused_ = cur = Pick(ui, dir);
  // A press in the same frame as a move acts on the newly focused widget.
  if (cur && press) Activate(*cur);
}

void FocusNavigator::Draw(Painter& painter) const {
  const Selectable* s = focused_.Get();
  Rect box;
  if (!s || !Enabled() || !ScreenBoxOf(*s, box)) return;
  const Color ring{1.0f, 0.86f, 0.2f, 0.95f};
  const float w = 4, pad = 5;
  const Rect r{box.xMin - pad, box.yMin - pad, box.xMax + pad, box.yMax + pad};
  // Four bars, 4 pixels thick, form the ring; the padding of 5 leaves a 1 pixel gap round the
  // widget.
  const Rect sides[] = {{r.xMin, r.yMin, r.xMax, r.yMin + w},
                        {r.xMin, r.yMax - w, r.xMax, r.yMax},
                        {r.xMin, r.yMin, r.xMin + w, r.yMax},
                        {r.xMax - w, r.yMin, r.xMax, r.yMax}};
  for (const Rect& e : sides) painter.Fill(Affine{e.Width(), 0, 0, e.Height(), e.xMin, e.yMin}, ring);
}

}  // namespace wg
