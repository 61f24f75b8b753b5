/*
 * Draws one 1024 by 512 background layer per call: an opaque sky, two mountain ridges or a themed
 * foreground. Ridges repeat over the canvas width and scattered shapes are repainted across the
 * seam, so a layer can be set beside itself. Painting runs back to front. Random streams start
 * from fixed seeds, so a theme gives the same picture each time, but adding or reordering draws
 * from a stream changes everything after them.
 */
#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

constexpr int kW = 1024, kH = 512;

// Height field that repeats every kW pixels: sums of whole-period sines.
// Peaks come from 1 - |sin|, which gives sharp tops and round valleys.
float Ridge(float x, float base, float amp, uint32_t seed, bool sharp = false) {
  // Reseeding on each call makes the height depend on the arguments alone, so callers can ask for
  // the ground under an object after the ridge has been filled.
  Rng rng(seed);
  float y = base;
  for (int k = 1; k <= 5; ++k) {
    // A whole freq repeats the sine after kW. In the sharp branch x + kW adds a whole multiple of
    // pi, which can only flip the sign of the sine, and fabs removes that. With amp 90 and k = 3,
    // w is 30 and a sharp peak rises by up to 42 px, as y grows downwards.
    int freq = static_cast<int>(rng.Range(1, 4)) * k;
    float ph = rng.Range(0, 2 * kPi);
    float w = amp / static_cast<float>(k);
    if (sharp)
      y -= w * (1.0f - std::fabs(std::sin(kPi * (freq + 1) * x / kW + ph))) * 1.4f;
    else
      y += w * std::sin(2 * kPi * freq * x / kW + ph);
  }
  return y;
}

// Fills everything below a periodic ridge line, with a soft rim on top.
void FillRidge(Canvas& cv, float base, float amp, uint32_t seed, Color top, Color bottom, Color rim,
               bool sharp = false) {
  for (int x = 0; x < kW; ++x) {
    float ry = Ridge(x + 0.5f, base, amp, seed, sharp);
    // Height change over 2 px; negative means the ridge climbs to the right.
    float slope = Ridge(x + 2.5f, base, amp, seed, sharp) - ry;
    for (int y = std::max(0, static_cast<int>(ry) - 1); y < kH; ++y) {
      // Share of the pixel row below the line: with ry = 300.25, row 300 gets 0.75 and row 301
      // gets 1.
      float cover = Clamp01(y + 0.5f - ry + 0.5f);
      float t = Clamp01((y - ry) / std::max(1.0f, kH - ry));
      Color c = Mix(top, bottom, t);
      float edge = Clamp01(1.0f - (y - ry) / 3.0f);
      // the slope facing away from the light is darker near the crest only
      if (slope < 0) c = Mix(c, Shade(c), Clamp01(-slope * 0.3f) * 0.45f * (1 - Smooth(0.0f, 90.0f, y - ry)));
      c = Mix(c, rim, edge * 0.7f);
      cv.Over(x, y, c, cover);
    }
  }
}

// Paints a shape at x and again one period over, so it wraps.
void PaintWrapped(Canvas& cv, const Shape& s, Vec2 at, const Style& st) {
  // A shape at x = 1000 that spans 100 px each way is painted at 1000 and at -24, while the copy
  // at 2024 is skipped. The 8 px margin leaves room for outlines that stick out past the bounds.
  for (float dx : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
    Bounds b = s.LocalBounds();
    if (b.x1 + at.x + dx < -8 || b.x0 + at.x + dx > kW + 8) continue;
    Paint(cv, s, Xform::Translate({at.x + dx, at.y}), st);
  }
}

Shape Cloud(float w) {
  Shape s;
  s.blend = w * 0.12f;
  s.prims = {Ellipse({0, 0}, w * 0.5f, w * 0.16f), Circle({-w * 0.18f, -w * 0.1f}, w * 0.17f),
             Circle({w * 0.08f, -w * 0.16f}, w * 0.22f), Circle({w * 0.3f, -w * 0.06f}, w * 0.14f)};
  return s;
}

void Sky(Canvas& cv, const Palette& pal, uint32_t seed) {
  Color top = ResolveColor(pal, "sky_top"), bottom = ResolveColor(pal, "sky_bottom");
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) cv.Over(x, y, Mix(top, bottom, Smooth(0.0f, 1.0f, y / static_cast<float>(kH))), 1);
  Color sun = ResolveColor(pal, "sun");
  Glow(cv, {760, 150}, 150, sun, 0.35f);
  Glow(cv, {760, 150}, 60, sun, 0.6f);
  Style s = FlatStyle(sun);
  s.glow = sun, s.glow_r = 6;
  Paint(cv, Circle({760, 150}, 42), Xform{}, s);
  Rng rng(seed);
  Color cloud = ResolveColor(pal, "cloud");
  for (int i = 0; i < 7; ++i) {
    Style cs = StyleFor(cloud);
    cs.outline = false;
    cs.shade = Mix(cloud, bottom, 0.35f);
    cs.shade_dist = 10;
    cs.opacity = rng.Range(0.7f, 0.95f);
    float w = rng.Range(110, 220);
    PaintWrapped(cv, Cloud(w), {i * (kW / 7.0f) + rng.Range(0, 60), rng.Range(70, 300)}, cs);
  }
}

void Mountains(Canvas& cv, const Palette& pal, bool snow) {
  Color m = ResolveColor(pal, "mountain"), m2 = ResolveColor(pal, "mountain2");
  FillRidge(cv, 300, 90, 21, Mix(m2, ResolveColor(pal, "sky_bottom"), 0.35f),
            Mix(m2, ResolveColor(pal, "sky_bottom"), 0.5f), Brighten(m2, 0.3f), true);
  FillRidge(cv, 400, 110, 33, m2, m, snow ? Hex("#ffffff") : Brighten(m2, 0.25f), true);
}

// Crown only, with its origin at the foot of the trunk. For h = 150 the circle centres lie 82.5 to
// 135 px up, and the trunk in NearGrass ends at 82.5, inside the crown.
Shape Tree(float h, uint32_t seed) {
  Rng rng(seed);
  Shape s;
  s.blend = h * 0.06f;
  for (int i = 0; i < 5; ++i)
    s.prims.push_back(Circle({rng.Range(-h * 0.2f, h * 0.2f), -h * rng.Range(0.55f, 0.9f)}, h * rng.Range(0.18f, 0.26f)));
  return s;
}

void NearGrass(Canvas& cv, const Palette& pal) {
  FillRidge(cv, 400, 28, 45, ResolveColor(pal, "hill2"), ResolveColor(pal, "hill"), Brighten(ResolveColor(pal, "hill2"), 0.3f));
  Rng rng(4);
  for (int i = 0; i < 9; ++i) {
    float x = i * (kW / 9.0f) + rng.Range(-20, 20);
    // Base, amp and seed must match the FillRidge call above, or the trees leave the ground. The
    // extra 6 px sink the foot. A negative x is fine, since the ridge is periodic.
    float ground = Ridge(x, 400, 28, 45) + 6;
    float h = rng.Range(110, 170);
    Style trunk = StyleFor(ResolveColor(pal, "trunk"));
    trunk.line_w = 2;
    Shape t;
    t.prims = {Capsule({0, 0}, {0, -h * 0.55f}, h * 0.05f, h * 0.035f)};
    PaintWrapped(cv, t, {x, ground}, trunk);
    Style leaf = StyleFor(ResolveColor(pal, "tree2"));
    leaf.gradient = true;
    leaf.fill = Brighten(ResolveColor(pal, "tree2"), 0.15f);
    leaf.fill2 = ResolveColor(pal, "tree");
    leaf.shade_dist = 14;
    leaf.line_w = 2.2f;
    PaintWrapped(cv, Tree(h, 10 + static_cast<uint32_t>(i)), {x, ground}, leaf);
  }
}

void NearTemple(Canvas& cv, const Palette& pal) {
  FillRidge(cv, 420, 18, 52, ResolveColor(pal, "hill2"), ResolveColor(pal, "hill"), Brighten(ResolveColor(pal, "hill2"), 0.3f));
  Rng rng(8);
  Style stone = StyleFor(ResolveColor(pal, "ruin"));
  stone.line_w = 2.2f;
  stone.noise_amt = 0.12f;
  for (int i = 0; i < 6; ++i) {
    float x = i * (kW / 6.0f) + rng.Range(-15, 15);
    float ground = Ridge(x, 420, 18, 52) + 8;
    float h = rng.Range(120, 220);
    Shape col;
    col.prims = {Box({0, -h / 2}, 16, h / 2, 2), Box({0, -h}, 24, 8, 2), Box({0, -4}, 24, 6, 2)};
    // Odd columns lose their top to a slanted cut that ends 10 px below it at the left and 30 px
    // at the right.
    if (i % 2 == 1) col.prims.push_back(Cut(Poly({{-30, -h - 10}, {30, -h - 10}, {30, -h + 30}, {-30, -h + 10}})));
    PaintWrapped(cv, col, {x, ground}, stone);
    if (i % 3 == 0) {  // an arch to the next column
      Shape arch;
      arch.prims = {Box({50, -h + 10}, 56, 12, 3), Cut(Ellipse({50, -h + 24}, 34, 16))};
      PaintWrapped(cv, arch, {x, ground}, stone);
    }
  }
  Style bush = StyleFor(ResolveColor(pal, "tree2"));
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 102.4 fill the 1024 px period, so the gap across the seam equals the others.
    float x = i * 102.4f + 40;
    Shape b;
    b.blend = 6;
    b.prims = {Circle({-14, -6}, 14), Circle({4, -12}, 18), Circle({20, -5}, 12)};
    PaintWrapped(cv, b, {x, Ridge(x, 420, 18, 52) + 10}, bush);
  }
}

void NearLava(Canvas& cv, const Palette& pal) {
  Color glow = ResolveColor(pal, "glow");
  for (int y = 440; y < kH; ++y)
    for (int x = 0; x < kW; ++x) cv.Over(x, y, Mix(Hex("#ffb030"), Hex("#d83a0a"), (y - 440) / 72.0f), 1);
  Glow(cv, {256, 470}, 160, glow, 0.3f);
  Glow(cv, {768, 470}, 160, glow, 0.3f);
  Rng rng(6);
  Style rock = StyleFor(ResolveColor(pal, "hill2"));
  rock.line_w = 2.2f;
  rock.line = Hex("#0a0608");
  rock.light = Mix(ResolveColor(pal, "hill2"), glow, 0.5f);
  rock.light_amt = 0.8f;
  for (int i = 0; i < 8; ++i) {
    float x = i * 128.0f + rng.Range(-20, 20);
    float h = rng.Range(120, 260), w = rng.Range(40, 70);
    Shape s;
    s.prims = {Poly({{-w, 0}, {-w * 0.3f, -h * 0.7f}, {rng.Range(-8, 8), -h}, {w * 0.35f, -h * 0.6f}, {w, 0}}, 3)};
    PaintWrapped(cv, s, {x, 470}, rock);
  }
}

}  // namespace

Atlas BackgroundAtlas(const ArtData& data, const std::string& theme, int layer) {
  Palette pal = data.NamedPalette("theme_" + theme);
  Canvas cv(kW, kH);
  // A theme other than grass or temple takes the last seed here and the lava foreground below. A
  // layer outside 0 to 2 leaves the canvas undrawn but still yields an atlas.
  if (layer == 0) Sky(cv, pal, theme == "grass" ? 1u : (theme == "temple" ? 2u : 3u));
  if (layer == 1) Mountains(cv, pal, theme == "grass");
  if (layer == 2) {
    if (theme == "grass") NearGrass(cv, pal);
    else if (theme == "temple") NearTemple(cv, pal);
    else NearLava(cv, pal);
  }
  Atlas atlas("bg_" + theme + "_" + std::to_string(layer));
  atlas.Add("Layer", std::move(cv), 100);
  return atlas;
}

}  // namespace artgen
