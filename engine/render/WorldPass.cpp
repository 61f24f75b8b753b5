#include "engine/render/WorldPass.h"

#include <algorithm>
#include <typeinfo>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapPass.h"
#include "engine/runtime/Scene.h"

namespace wg {
namespace {

using Kind = FrameContents::Kind;

// Exact types only: renderers are not subclassed, and this test is cheap.
template <class T>
T* As(Component* c) {
  return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
}

struct Collector {
  FrameContents& out;
  const std::vector<DrawPass*>& passes = DrawPasses();

  void Add(Kind kind, Component* c, int layer, int order, float z, const Affine& world, int pass = -1) {
    out.keys.push_back({layer, order, z, int(out.items.size())});
    out.items.push_back({kind, c, world, pass});
  }

  void Offer(Component* c, float z, const Affine& world) {
    int layer = 0, order = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
      if (passes[i]->TakeWorld(*c, layer, order)) return Add(Kind::Pass, c, layer, order, z, world, int(i));
      if (passes[i]->TakeOverlay(*c)) return out.overlay[i].push_back(c);
    }
  }

  void Take(Component* c, float z, const Affine& world) {
    if (auto* s = As<SpriteRenderer>(c)) return Add(Kind::Sprite, s, s->SortingLayerIndex(), s->sortingOrder, z, world);
    if (auto* t = As<Tilemap>(c)) return Add(Kind::Tilemap, t, t->SortingLayerIndex(), t->sortingOrder, z, world);
    if (auto* p = As<ParticleSystem>(c)) {
      if (p->ParticleCount() > 0) Add(Kind::Particles, p, p->SortingLayerIndex(), p->sortingOrder, z, world);
      return;
    }
    Offer(c, z, world);
  }

  void Visit(GameObject* go, const Affine& parent, float parentZ) {
    if (!go->ActiveInHierarchy()) return;
    const Transform& t = go->transform();
    const Affine world = parent * t.LocalMatrix();
    const float z = parentZ + t.localZ;
    for (const auto& c : go->Components())
      if (c->Enabled()) Take(c.get(), z, world);
    for (const auto& child : go->Children()) Visit(child.get(), world, z);
  }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawSprite(Painter& painter, const SpriteRenderer& s, const Affine& view, const Affine& world) {
  const AtlasFrame* f = s.CurrentFrame();
  if (!f) return;
  const Affine m = view * world * s.LocalQuad();
  // The max-power look: the same frame added on top, warm and a little larger, a halo.
  const RenderSettings& rs = RenderSettings::Get();
  const float g = rs.glowScale, o = (1 - g) * 0.5f;
  const Affine halo = m * Affine{g, 0, 0, g, o, o};
  // Culled before the sheet is touched: an atlas is decoded the first time it shows.
  const bool glow = s.IsGlow();
  if (!painter.Visible(UnitSquareBox(m)) && !(glow && painter.Visible(UnitSquareBox(halo)))) return;
  const ImageRegion img = FrameRegion(*s.CurrentAtlas(), *f);
  if (!img.surface) return;
  painter.Draw(img, m, s.color);
  if (glow) painter.Draw(img, halo, Multiply(s.color, rs.glowTint), Blend::Additive);
}

// The sheets that sprites about to show need and nobody has read yet, read together.
void DecodeShownSheets(const Painter& painter, const FrameContents& contents, const Affine& view) {
  std::vector<const Atlas*> needed;
  for (const FrameContents::Item& it : contents.items) {
    if (it.kind != Kind::Sprite) continue;
    const auto& s = *static_cast<const SpriteRenderer*>(it.component);
    const Atlas* atlas = s.CurrentAtlas();
    const AtlasFrame* frame = atlas ? s.CurrentFrame() : nullptr;
    if (!frame || !atlas->NeedsSheet(*frame)) continue;
    if (painter.Visible(UnitSquareBox(view * it.world * s.LocalQuad()))) needed.push_back(atlas);
  }
  if (!needed.empty()) Atlas::DecodeAll(needed);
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
    painter.Draw(img, Affine{w, 0, 0, d, c.x - w * 0.5f, c.y - d * 0.5f}, ps.ColorOf(p), blend, Tinting::Quantized);
  }
}

// The screen rows that a sprite covers with solid pixels, from `top` to the bottom of
// its box, between `x0` and `x1`.
struct SolidBand {
  float x0 = 0, x1 = 0, top = 0, bottom = 0;
};

std::optional<SolidBand> SolidBandOf(const SpriteRenderer& s, const Affine& view, const Affine& world) {
  const AtlasFrame* f = s.color.a >= 1 ? s.CurrentFrame() : nullptr;
  const Atlas* atlas = f ? s.CurrentAtlas() : nullptr;
  if (!atlas || f->solidRows <= 0 || f->h <= 0) return std::nullopt;
  const Affine m = view * world * s.LocalQuad();
  if (!IsAxisAligned(m) || m.d <= 0) return std::nullopt;  // upright: the frame's last row at the bottom
  const Rect box = SnapToPixels(UnitSquareBox(m));
  // Scaled, the first rows may sample the row above the solid ones.
  const float margin = 1 + std::ceil(float(f->h) / std::max(1.0f, box.Height()));
  const float top = std::ceil(m.ty + m.d * float(f->h - f->solidRows) / float(f->h)) + margin;
  if (top >= box.yMax || !FrameRegion(*atlas, *f).surface) return std::nullopt;
  return SolidBand{box.xMin, box.xMax, std::max(top, box.yMin), box.yMax};
}

// The highest row from which `bands` (all reaching `cover` or lower) together cover the
// view's width down to `cover`; `cover` when they do not.
float CoveredFrom(std::vector<SolidBand>& bands, int width, float cover) {
  std::sort(bands.begin(), bands.end(), [](const SolidBand& a, const SolidBand& b) { return a.top < b.top; });
  for (const SolidBand& level : bands) {
    if (level.top >= cover) break;
    float reach = 0;  // covered from x 0 to here by bands starting at or above the level
    for (bool grew = true; grew && reach < float(width);) {
      grew = false;
      for (const SolidBand& b : bands)
        if (b.top <= level.top && b.x0 <= reach && b.x1 > reach) reach = b.x1, grew = true;
    }
    if (reach >= float(width)) return level.top;
  }
  return cover;
}

// For each item in drawing order, the screen row from which items drawn after it cover
// the whole width with solid pixels (a backdrop's hills over its sky): it is drawn only
// above that row.
std::vector<float> HiddenRows(const FrameContents& contents, const Affine& view, int width, int height) {
  const auto& keys = contents.keys;
  std::vector<float> hidden(keys.size(), float(height));
  std::vector<SolidBand> bands;
  float cover = float(height);
  for (size_t i = keys.size(); i-- > 0;) {
    hidden[i] = cover;
    const FrameContents::Item& it = contents.items[size_t(keys[i].item)];
    if (it.kind != Kind::Sprite) continue;
    const auto band = SolidBandOf(*static_cast<const SpriteRenderer*>(it.component), view, it.world);
    if (!band || band->bottom < cover || band->x1 <= 0 || band->x0 >= float(width)) continue;
    bands.push_back(*band);
    cover = CoveredFrom(bands, width, cover);
  }
  return hidden;
}

}  // namespace

void CollectFrame(const Scene& scene, FrameContents& out) {
  out.Clear();
  out.overlay.resize(DrawPasses().size());
  Collector collect{out};
  for (const auto& root : scene.Roots()) collect.Visit(root.get(), Affine{}, 0);
}

void DrawWorld(Painter& painter, FrameContents& contents, const Camera& camera) {
  auto& keys = contents.keys;
  std::sort(keys.begin(), keys.end(), [](const FrameContents::Key& a, const FrameContents::Key& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.item < b.item;
  });
  const Affine view = camera.WorldToScreen();
  DecodeShownSheets(painter, contents, view);
  const std::vector<float> hidden = HiddenRows(contents, view, painter.Width(), painter.Height());
  for (size_t i = 0; i < keys.size(); ++i) {
    const FrameContents::Item& it = contents.items[size_t(keys[i].item)];
    if (hidden[i] <= 0) continue;
    const bool occluded = hidden[i] < float(painter.Height());
    if (occluded) painter.PushOcclusion(hidden[i]);
    switch (it.kind) {
      case Kind::Sprite: DrawSprite(painter, *static_cast<SpriteRenderer*>(it.component), view, it.world); break;
      case Kind::Tilemap: DrawTilemap(painter, *static_cast<Tilemap*>(it.component), view * it.world); break;
      case Kind::Particles:
        DrawParticles(painter, *static_cast<ParticleSystem*>(it.component), camera, view, it.world);
        break;
      case Kind::Pass: DrawPasses()[size_t(it.pass)]->DrawWorld(painter, *it.component, view * it.world); break;
    }
    if (occluded) painter.PopClip();
  }
}

}  // namespace wg
