/*
 * Walks the object trees under root canvases, once to place rectangles and once to draw them.
 * Layout passes each parent's rectangle down and stores the results in the UIRects; drawing
 * multiplies local matrices on the way down and reads those stored rectangles, so it relies on a
 * layout having run. UIToScreen builds the same matrix product for a single object, which keeps
 * hit tests in line with what is drawn.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace wg {
namespace {

// The order matters: a slider writes its children's anchors before they are laid out, and a scroll
// view adjusts its content after the content has been placed. An object without a UIRect hands its
// children a default rectangle, not its parent's.
void LayoutNode(GameObject& go, const Rect& parent) {
  Rect own{};
  if (UIRect* r = go.GetComponent<UIRect>()) own = r->Layout(parent);
  if (Slider* s = go.GetComponent<Slider>()) s->ApplyToChildren();
  for (const auto& child : go.Children()) LayoutNode(*child, own);
  if (ScrollView* sv = go.GetComponent<ScrollView>()) sv->ApplyToContent();
}

Rect OwnRect(const GameObject& go) {
  const UIRect* r = go.GetComponent<UIRect>();
  return r ? r->LocalRect() : Rect{};
}

const ScrollView* Clipper(const GameObject& go) {
  const ScrollView* sv = go.GetComponent<ScrollView>();
  return sv && sv->Enabled() ? sv : nullptr;
}

void DrawGraphic(Painter& p, const Graphic& g, const Affine& m) {
  const Color base = g.DrawColor();
  // Outlines are drawn first so that the graphic covers their middle. Each enabled one costs four
  // extra draws, one per diagonal offset.
  for (const Outline* o : g.gameObject()->GetComponents<Outline>()) {
    if (!o->Enabled()) continue;
    Color c = o->effectColor;
    // An outline alpha of 0.5 on a graphic at 0.5 is drawn at 0.25.
    if (o->useGraphicAlpha) c.a *= base.a;
    const Vec2 d = o->effectDistance;
    for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
      g.Draw(p, m * Affine{1, 0, 0, 1, off.x, off.y}, &c);
  }
  g.Draw(p, m, nullptr);
}

void DrawNode(Painter& p, const GameObject& go, const Affine& m) {
  if (!go.ActiveInHierarchy()) return;
  const ScrollView* clip = Clipper(go);
  // The clip is the upright box around the mapped rectangle, so a rotated scroll view clips to its
  // bounds. It stays pushed until the children are drawn and is popped exactly once.
  if (clip) p.PushClip(ScreenBox(m, OwnRect(go)));
  for (const auto& c : go.Components())
    if (auto* g = KindCast<const Graphic>(c.get()); g && g->Enabled()) DrawGraphic(p, *g, m);
  for (const auto& child : go.Children()) DrawNode(p, *child, m * child->transform().LocalMatrix());
  if (clip) p.PopClip();
}

int ScreenGroup(const Canvas& c) { return c.Mode() == CanvasMode::ScreenSpaceOverlay ? 1 : 0; }

}  // namespace

Rect ScreenBox(const Affine& m, const Rect& local) {
  // All four corners are mapped because under rotation any of them can be the outermost.
  Vec2 p = m.Apply(local.Min());
  Rect r{p.x, p.y, p.x, p.y};
  r.Include(m.Apply(local.Max()));
  r.Include(m.Apply({local.xMin, local.yMax}));
  r.Include(m.Apply({local.xMax, local.yMin}));
  return r;
}

void LayoutCanvas(Canvas& canvas) {
  if (!canvas.gameObject()) return;
  const Rect root = canvas.RootRect();
  for (const auto& child : canvas.gameObject()->Children()) LayoutNode(*child, root);
}

struct LayoutCount {
  uint64_t passes = 0;
};
uint64_t& LayoutPasses() { return EngineContext::Current().Get<LayoutCount>().passes; }

void LayoutScene(Scene& scene) {
  UISystem* ui = scene.FindSystem<UISystem>();
  if (!ui) return;
  ++LayoutPasses();
  for (Canvas* c : ui->Canvases()) {
    if (!c->IsRoot()) continue;
    c->FollowCamera();
    LayoutCanvas(*c);
  }
}

void DrawCanvas(Painter& painter, const Canvas& canvas, const Affine& canvasToScreen) {
  DrawNode(painter, *canvas.gameObject(), canvasToScreen);
}

void DrawScreenCanvases(Painter& painter, Scene& scene) {
  UISystem* ui = scene.FindSystem<UISystem>();
  if (!ui) return;
  std::vector<Canvas*> list;
  for (Canvas* c : ui->Canvases())
    if (c->IsScreenSpace() && c->IsActiveAndEnabled() && c->IsRoot()) list.push_back(c);
  // Stable, so canvases with equal keys keep the order in which the system lists them.
  std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
    if (ScreenGroup(*a) != ScreenGroup(*b)) return ScreenGroup(*a) < ScreenGroup(*b);
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* c : list) {
    Affine m;
    if (c->CanvasToScreen(m)) DrawCanvas(painter, *c, m);
  }
  ui->Navigator().Draw(painter);
}

bool UIToScreen(const GameObject& go, Affine& out) {
  // The topmost canvas above (or on) the object is the one that draws it.
  const GameObject* root = nullptr;
  // The search goes on past the first canvas found, so a nested canvas gives way to the outermost
  // one.
  for (const GameObject* g = &go; g; g = g->Parent())
    if (g->GetComponent<Canvas>()) root = g;
  if (!root) return false;
  Affine m;
  if (!root->GetComponent<Canvas>()->CanvasToScreen(m)) return false;
  std::vector<const GameObject*> chain;
  // The root is left out because the canvas matrix already stands for it. The chain runs child
  // first, so it is applied in reverse: canvas, then parent, then child.
  for (const GameObject* g = &go; g != root; g = g->Parent()) chain.push_back(g);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->transform().LocalMatrix();
  out = m;
  return true;
}

}  // namespace wg
