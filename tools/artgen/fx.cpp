/*
 * Draws flames, blasts, sparks and similar effects onto a Canvas from simple shapes. A function
 * builds a Shape or single primitive, fills in a Style and hands both to Paint, with Glow adding
 * soft halos; the order of these calls decides what ends up on top. Nothing is remembered between
 * frames. Random variation comes from an Rng rebuilt in each call from a seed, so consecutive
 * frames repeat the same choices and only t moves them.
 */
#include "fx.hpp"

namespace artgen {

// y grows downwards, so the tongue rises from base towards smaller y. Returns an unpainted Shape
// that FlameAura merges into a larger one.
Shape FlameTongue(Vec2 base, float w, float h, float lean) {
  Shape s;
  std::vector<Vec2> pts;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {  // right side going up, then left side down
    float u = static_cast<float>(i) / n;
    // The width is 0 at the base, widest at about 0.58 w near u = 0.4, and about 0.07 w at the
    // tip. The circle added below covers the pinched base.
    float width = w * std::sin(kPi * (0.15f + 0.85f * (1 - u))) * (1 - u * 0.85f);
    // Squaring u leaves the base in place and bends mostly the tip.
    pts.push_back({base.x + width + lean * u * u, base.y - h * u});
  }
  // Starts below n so the tip gets a single point.
  for (int i = n - 1; i >= 0; --i) {
    float u = static_cast<float>(i) / n;
    float width = w * std::sin(kPi * (0.15f + 0.85f * (1 - u))) * (1 - u * 0.85f);
    pts.push_back({base.x - width + lean * u * u, base.y - h * u});
  }
  s.prims.push_back(Poly(pts));
  s.prims.push_back(Circle({base.x, base.y - w * 0.2f}, w * 0.95f));
  s.blend = w * 0.6f;
  return s;
}

// One flame silhouette per layer: an egg round the body with tongues
// licking upwards from its upper rim; the inner layer is smaller and hotter.
void FlameAura(Canvas& cv, Vec2 c, float rx, float ry, float t, Color outer, Color inner, uint32_t seed) {
  if (outer.a > 0) Glow(cv, c, std::max(rx, ry) * 0.9f, outer, 0.25f);
  for (int layer = 0; layer < 2; ++layer) {
    Color col = layer == 0 ? outer : inner;
    // A colour with alpha 0 switches off its layer without affecting the other, since each layer
    // has its own Rng.
    if (col.a <= 0) continue;
    float k = layer == 0 ? 1.0f : 0.7f;
    Rng rng(seed + static_cast<uint32_t>(layer) * 7);
    Shape s;
    s.blend = 7 * k;
    s.prims.push_back(Ellipse({c.x, c.y + ry * 0.2f}, rx * k, ry * 0.78f * k));
    const int n = 7;
    for (int i = 0; i < n; ++i) {
      // Seven tongues from -165 to -15 degrees, 25 apart. With a jitter of 6 either way,
      // neighbours stay at least 13 degrees apart and keep their order.
      float a = Radians(-165.0f + 150.0f * i / (n - 1) + rng.Range(-6, 6));
      // Each tongue has its own offset in the cycle. life is the same at t = 0 and t = 1, and the
      // sines below match at life 0 and 1, so the flame loops without a jump.
      float life = std::fmod(t + rng.Next(), 1.0f);
      Vec2 base{c.x + std::cos(a) * rx * 0.8f * k, c.y + ry * 0.2f + std::sin(a) * ry * 0.6f * k};
      float up = -std::sin(a);  // 1 at the top, 0 at the sides
      float h = ry * k * (0.35f + 0.55f * up) * (0.7f + 0.5f * std::sin(kPi * life));
      float w = rx * 0.3f * k;
      Shape tongue = FlameTongue(base, w, h, std::cos(a) * rx * 0.25f + std::sin(life * 2 * kPi) * 3);
      // Only the primitives are taken over; the tongue's own blend is dropped and s.blend melts
      // everything into one silhouette.
      for (const Prim& p : tongue.prims) s.prims.push_back(p);
    }
    Style st = FlatStyle(col);
    st.gradient = true;
    st.fill = layer == 0 ? Brighten(col, 0.2f) : Brighten(col, 0.55f);
    st.fill2 = WithAlpha(col, 0.2f);
    st.opacity = layer == 0 ? 0.55f : 0.6f;
    st.glow = WithAlpha(col, 0.6f);
    st.glow_r = 3;
    Paint(cv, s, Xform{}, st);
  }
}

// One merged cloud of puffs, fire-coloured at first and turning to smoke, with
// a hotter inner cloud while it is young.
void Explosion(Canvas& cv, Vec2 c, float r, float t, Color hot, Color smoke) {
  // Fast at first, then slowing: 0.59 at t = 0.25 and full size from about t = 0.71.
  float grow = std::sqrt(Clamp01(t * 1.4f));
  float fade = 1.0f - Smooth(0.55f, 1.0f, t);
  for (int layer = 0; layer < 2; ++layer) {
    if (layer == 1 && t > 0.55f) break;
    // The same seed for both layers puts the inner puffs at the same angles as the outer ones,
    // only closer in and smaller. Adding or reordering draws in the loop would change the whole
    // cloud.
    Rng rng(7);
    Shape cloud;
    float k = layer == 0 ? 1.0f : 0.6f;
    cloud.blend = r * 0.1f * k;
    for (int i = 0; i < 8; ++i) {
      float a = rng.Range(0, 2 * kPi), d = rng.Range(0.35f, 0.8f) * r * grow * k;
      // The last term lifts the cloud over time, by 0.35 r at t = 1.
      Vec2 p{c.x + std::cos(a) * d, c.y + std::sin(a) * d - t * r * 0.35f};
      cloud.prims.push_back(Circle(p, r * rng.Range(0.28f, 0.42f) * (0.35f + grow) * k));
    }
    // The inner cloud starts near white and is dropped after t = 0.55, when its mix has reached
    // about 0.83 of the hot colour.
    Color col = layer == 0 ? Mix(hot, smoke, Smooth(0.1f, 0.6f, t)) : Mix(Brighten(hot, 0.6f), hot, t * 1.5f);
    Style st = StyleFor(col);
    st.outline = layer == 0;
    st.line = Outline(Mix(hot, smoke, 0.7f));
    st.line_w = 2;
    st.opacity = fade;
    st.shade_dist = r * 0.25f;
    Paint(cv, cloud, Xform{}, st);
  }
  float core = (1.0f - Smooth(0.0f, 0.45f, t));
  if (core > 0) {
    Glow(cv, c, r * 0.9f * grow + 2, hot, core * 0.8f);
    Glow(cv, c, r * 0.4f * grow + 1, {1, 1, 0.9f, 1}, core);
  }
}

void ImpactStar(Canvas& cv, Vec2 c, float r, int points, float t, Color col) {
  float s = 0.35f + 0.65f * Smooth(0.0f, 0.4f, t);
  float fade = 1.0f - Smooth(0.5f, 1.0f, t);
  std::vector<Vec2> pts;
  // Even vertices lie on the outer radius and odd ones at 0.38 of it: 5 points make 10 vertices,
  // 36 degrees apart. The t term slowly turns the star.
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi * i / points + t * 0.6f;
    float rr = (i % 2 == 0 ? r : r * 0.38f) * s;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  Style st = FlatStyle(col);
  st.additive = true;
  st.opacity = fade;
  st.glow = col;
  st.glow_r = r * 0.08f + 1;
  Paint(cv, Poly(pts), Xform{}, st);
  Style core = FlatStyle({1, 1, 1, 1});
  core.opacity = fade;
  Paint(cv, Circle(c, r * 0.22f * s), Xform{}, core);
}

// A disc with a smaller disc cut out: r = 20 and width = 4 leave a band from 18 to 22. While r is
// under half the width, the hole's radius is held at 0.
void Ring(Canvas& cv, Vec2 c, float r, float width, float alpha, Color col) {
  Shape s;
  s.prims.push_back(Circle(c, r + width * 0.5f));
  s.prims.push_back(Cut(Circle(c, std::max(0.0f, r - width * 0.5f))));
  Style st = FlatStyle(col);
  st.additive = true;
  st.opacity = alpha;
  st.glow = col;
  st.glow_r = width * 0.5f + 1;
  Paint(cv, s, Xform{}, st);
}

void Bolt(Canvas& cv, Vec2 a, Vec2 b, float width, Color col, uint32_t seed) {
  Rng rng(seed);
  Vec2 d = b - a;
  Vec2 n{-d.y, d.x};
  float len = Length(d);
  // Must come before the division by len, which would fail for equal end points; very short bolts
  // draw nothing.
  if (len < 1) return;
  n = n * (1.0f / len);
  const int segs = 7;
  Vec2 prev = a;
  for (int i = 1; i <= segs; ++i) {
    float u = static_cast<float>(i) / segs;
    // Inner joints shift sideways by up to 18% of the length, so up to 18 for a bolt of 100. The
    // last one gets no shift, so the bolt ends exactly at b.
    Vec2 p = a + d * u + n * (i < segs ? rng.Range(-0.18f, 0.18f) * len : 0.0f);
    Style st = FlatStyle(col);
    st.additive = true;
    st.glow = col;
    st.glow_r = width * 1.2f;
    Paint(cv, Capsule(prev, p, width, width * 0.8f), Xform{}, st);
    Style core = FlatStyle({1, 1, 1, 1});
    Paint(cv, Capsule(prev, p, width * 0.4f, width * 0.35f), Xform{}, core);
    prev = p;
  }
}

// Four overlapping circles, two set low at the sides and one on top, blended so that they share
// one outline.
void Puff(Canvas& cv, Vec2 c, float r, float alpha, Color col) {
  Shape s;
  s.blend = r * 0.4f;
  s.prims.push_back(Circle(c, r * 0.7f));
  s.prims.push_back(Circle({c.x - r * 0.5f, c.y + r * 0.15f}, r * 0.5f));
  s.prims.push_back(Circle({c.x + r * 0.5f, c.y + r * 0.2f}, r * 0.45f));
  s.prims.push_back(Circle({c.x + r * 0.1f, c.y - r * 0.4f}, r * 0.45f));
  Style st = StyleFor(col);
  st.line_w = 1.2f;
  st.line = Mix(col, Outline(col), 0.6f);
  st.opacity = alpha;
  st.shade_dist = r * 0.3f;
  Paint(cv, s, Xform{}, st);
}

// Painted back to front: halo, disc, inner glow, then a white core shifted up and left. Raising
// pulse from 0 to 1 widens the halo from 1.5 r to 1.7 r and the core from 0.35 r to 0.4 r.
void Orb(Canvas& cv, Vec2 c, float r, Color col, float pulse) {
  Glow(cv, c, r * (1.5f + 0.2f * pulse), col, 0.55f);
  Style st = FlatStyle(Brighten(col, 0.25f));
  st.glow = col;
  st.glow_r = r * 0.2f;
  Paint(cv, Circle(c, r), Xform{}, st);
  Glow(cv, c, r * 0.6f, Brighten(col, 0.7f), 0.9f);
  Style core = FlatStyle({1, 1, 1, 1});
  Paint(cv, Circle({c.x - r * 0.1f, c.y - r * 0.1f}, r * (0.35f + 0.05f * pulse)), Xform{}, core);
}

void Sparks(Canvas& cv, Vec2 c, float r, float t, Color col, uint32_t seed, int count) {
  Rng rng(seed);
  float fade = 1.0f - Smooth(0.5f, 1.0f, t);
  for (int i = 0; i < count; ++i) {
    // Two draws per spark in a fixed order, so raising count adds sparks without moving the
    // earlier ones.
    float a = rng.Range(0, 2 * kPi);
    float sp = rng.Range(0.5f, 1.0f);
    // Streaks keep a length of 0.18 r while flying out at their own speed: r = 40, t = 0.5 and sp
    // = 0.8 give a streak from 16 to 23.2.
    float d0 = r * t * sp, d1 = r * (t * sp + 0.18f);
    Vec2 p0{c.x + std::cos(a) * d0, c.y + std::sin(a) * d0};
    Vec2 p1{c.x + std::cos(a) * d1, c.y + std::sin(a) * d1};
    Style st = FlatStyle(col);
    st.additive = true;
    st.opacity = fade;
    st.glow = col;
    st.glow_r = 1.5f;
    Paint(cv, Capsule(p0, p1, 0.6f, 1.4f), Xform{}, st);
  }
}

}  // namespace artgen
