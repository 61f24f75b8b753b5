/*
 * Resolves a sprite's atlas and frame names to pointers and works out the geometry that places the
 * frame. Every query goes through Resolve, which keeps its answer in a mutable cache, so const
 * calls may refill it. LocalQuad builds on the resolved frame, and Bounds carries that quad
 * through the world transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Atlas.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldList& f) {
  f("atlas", atlas);
  f("frame", frame);
  f("color", color);
  f("sortingLayer", sortingLayer.Edit());
  f("sortingOrder", sortingOrder);
  f("material", material);
  f("flipX", flipX);
  f("size", size);
}

// The cached pointers hold for one pair of names and one Atlas generation; a change in any of them
// looks both up again. Null results are cached too, so a missing name costs no new lookup until
// then.
void SpriteRenderer::Resolve() const {
  Cache& c = cache_;
  if (c.generation == Atlas::Generation() && c.atlas == atlas && c.frame == frame) return;
  c.atlas = atlas;
  c.frame = frame;
  c.generation = Atlas::Generation();
  c.a = atlas.empty() ? nullptr : Atlas::Get(atlas);
  c.f = (c.a && !frame.empty()) ? Atlas::GetFrame(atlas, frame) : nullptr;
}

const AtlasFrame* SpriteRenderer::CurrentFrame() const {
  Resolve();
  return cache_.f;
}

const Atlas* SpriteRenderer::CurrentAtlas() const {
  Resolve();
  return cache_.a;
}

Vec2 SpriteRenderer::LocalSize() const {
  if (size.x > 0 && size.y > 0) return size;
  Resolve();
  return SizeOf(cache_.f);
}

// The cached atlas is non-null whenever `f` came from Resolve, so pass no other frame. A 64x32
// frame at 32 pixels per unit gives 2x1.
Vec2 SpriteRenderer::SizeOf(const AtlasFrame* f) const {
  if (size.x > 0 && size.y > 0) return size;
  if (!f) return {0, 0};
  const float ppu = cache_.a->PixelsPerUnit();
  return {f->w / ppu, f->h / ppu};
}

Affine SpriteRenderer::LocalQuad() const {
  // Resolved once: the frame name is compared on every resolve, and this runs per sprite per frame.
  const AtlasFrame* f = CurrentFrame();
  const Vec2 s = SizeOf(f);
  const Vec2 pivot = f ? f->pivot : Vec2{0.5f, 0.5f};
  // u runs right, v runs down the image; local y runs up.
  Affine q{s.x, 0, 0, -s.y, -pivot.x * s.x, pivot.y * s.y};
  if (flipX) q = Affine{-1, 0, 0, 1, 0, 0} * q;  // mirrored about the pivot, like a negative scale
  return q;
}

Rect SpriteRenderer::Bounds() const {
  const Affine world = gameObject() ? transform().LocalToWorld() : Affine{};
  if (!CurrentFrame() && !(size.x > 0 && size.y > 0)) {
    Vec2 p = world.Apply({0, 0});
    return {p.x, p.y, p.x, p.y};
  }
  const Affine m = world * LocalQuad();
  // All four corners are taken in, since under rotation two opposite ones do not span the box.
  Vec2 p0 = m.Apply({0, 0});
  Rect r{p0.x, p0.y, p0.x, p0.y};
  for (Vec2 uv : {Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) r.Include(m.Apply(uv));
  return r;
}

}  // namespace wg
