// Drawing helpers for light-like effects: flames, bursts, rings, bolts, puffs.
// All take a phase t in [0, 1) so that frame sequences loop or play out.
#pragma once

#include <cstdint>

#include "canvas.hpp"
#include "paint.hpp"

namespace artgen {

struct Rng {  // small deterministic generator so every build draws the same art
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1) {}
  float Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0xffffff);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// A teardrop flame tongue rising from `base`, `h` tall, `w` wide, leaning by `lean` px.
Shape FlameTongue(Vec2 base, float w, float h, float lean);
// A ring of flame tongues round an upright ellipse, as an aura.
void FlameAura(Canvas& cv, Vec2 centre, float rx, float ry, float t, Color outer, Color inner, uint32_t seed);
// Explosion at `c` of radius `r`, played over t.
void Explosion(Canvas& cv, Vec2 c, float r, float t, Color hot, Color smoke);
// Star-shaped impact flash.
void ImpactStar(Canvas& cv, Vec2 c, float r, int points, float t, Color col);
// Expanding ring.
void Ring(Canvas& cv, Vec2 c, float r, float width, float alpha, Color col);
// A jagged bolt from a to b.
void Bolt(Canvas& cv, Vec2 a, Vec2 b, float width, Color col, uint32_t seed);
// A soft smoke or dust puff.
void Puff(Canvas& cv, Vec2 c, float r, float alpha, Color col);
// A glowing orb: halo, body and hot core.
void Orb(Canvas& cv, Vec2 c, float r, Color col, float pulse);
// Sparks flying outwards.
void Sparks(Canvas& cv, Vec2 c, float r, float t, Color col, uint32_t seed, int count);

}  // namespace artgen
