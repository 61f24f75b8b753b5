#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDraw.h"

namespace wg {
namespace {

enum class Kind { Sprite, Particles, Canvas };

struct Item {
  int layer;
  int order;
  float z;
  Kind kind;
  Component* component;
  Affine world;
};

struct Collector {
  std::vector<Item>& items;

  void Add(Kind kind, Component* c, const std::string& layer, int order, float z, const Affine& world) {
    items.push_back({SortingLayers::IndexOf(layer), order, z, kind, c, world});
  }

  void Visit(GameObject* go, const Affine& parent, float parentZ) {
    if (!go->ActiveInHierarchy()) return;
    const Transform& t = go->transform();
    const Affine world = parent * t.LocalMatrix();
    const float z = parentZ + t.localZ;
    for (const auto& c : go->Components()) {
      if (!c->Enabled()) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) Add(Kind::Sprite, s, s->sortingLayer, s->sortingOrder, z, world);
      else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
        if (p->ParticleCount() > 0) Add(Kind::Particles, p, p->sortingLayer, p->sortingOrder, z, world);
      } else if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
        if (cv->Mode() == CanvasMode::WorldSpace && cv->IsRoot())
          Add(Kind::Canvas, cv, cv->sortingLayer, cv->sortingOrder, z, world);
      }
    }
    for (const auto& child : go->Children()) Visit(child.get(), world, z);
  }
};

ImageRegion FrameRegion(const Atlas& atlas, const AtlasFrame& f) {
  SDL_Surface* sheet = atlas.Surface();
  return {sheet, atlas.Id(), f.x, f.y, f.w, f.h, f.opaque};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawSprite(Painter& painter, const SpriteRenderer& s, const Affine& view, const Affine& world) {
  const AtlasFrame* f = s.CurrentFrame();
  if (!f) return;
  const ImageRegion img = FrameRegion(*s.CurrentAtlas(), *f);
  if (!img.surface) return;
  const Affine m = view * world * s.LocalQuad();
  painter.Draw(img, m, s.color);
  if (s.IsGlow()) painter.Draw(img, m, Multiply(s.color, RenderSettings::Get().glowTint), Blend::Additive);
}

void DrawParticles(Painter& painter, const ParticleSystem& ps, const Camera& cam, const Affine& view,
                   const Affine& world) {
  const AtlasFrame* f = ps.frame.empty() ? nullptr : Atlas::GetFrame(ps.atlas, ps.frame);
  const Atlas* atlas = f ? Atlas::Get(ps.atlas) : nullptr;
  const ImageRegion frameImg = f ? FrameRegion(*atlas, *f) : ImageRegion{};
  const float k = cam.PixelsPerUnit();
  const Blend blend = ps.additive ? Blend::Additive : Blend::Alpha;
  for (const Particle& p : ps.Particles()) {
    const Vec2 c = view.Apply(ps.worldSpace ? p.position : world.Apply(p.position));
    const float d = std::max(1.0f, std::round(ps.SizeOf(p) * k));
    const ImageRegion img = f ? frameImg : painter.Disc(int(d));
    const float w = f ? d * float(f->w) / float(std::max(f->h, 1)) : d;
    painter.Draw(img, Affine{w, 0, 0, d, c.x - w * 0.5f, c.y - d * 0.5f}, ps.ColorOf(p), blend);
  }
}

}  // namespace

void DrawWorld(Painter& painter, const Scene& scene, const Camera& camera) {
  static thread_local std::vector<Item> items;
  items.clear();
  Collector collect{items};
  for (const auto& root : scene.Roots()) collect.Visit(root.get(), Affine{}, 0);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  });
  const Affine view = camera.WorldToScreen();
  for (const Item& it : items) {
    switch (it.kind) {
      case Kind::Sprite: DrawSprite(painter, *static_cast<SpriteRenderer*>(it.component), view, it.world); break;
      case Kind::Particles: DrawParticles(painter, *static_cast<ParticleSystem*>(it.component), camera, view, it.world);
        break;
      case Kind::Canvas: DrawCanvas(painter, *static_cast<Canvas*>(it.component), view * it.world); break;
    }
  }
}

}  // namespace wg
