// The "world" atlas: the things a level places besides the ground and the creatures:
// wish gems, seeds, save points, camp fires, water jets, boulders and arena walls.
#include <cmath>
#include <functional>

#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

// Samples one cycle at t = i / n, so t never reaches 1: with n = 8 the last frame is at 0.875, and
// the step back to frame 0 is as long as the others. A draw function that is periodic in t then
// loops without showing the same moment twice.
void Loop(Atlas& atlas, const std::string& tag, int n, int ms, Vec2 pivot,
          const std::function<Canvas(float)>& draw) {
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / n), ms, pivot);
}

// Here t runs from 0 to 1 inclusive, because a one-shot has to show its end state: n = 6 gives 0,
// 0.2 and so on up to 1. n must be at least 2, as the divisor is n - 1.
void Once(Atlas& atlas, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw) {
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / (n - 1)), ms);
}

Shape One(Prim p) {
  Shape s;
  s.prims.push_back(std::move(p));
  return s;
}

// A cut gem: a crown over a pointed pavilion, facets picked out in light and shade.
Canvas GemFrame(float t) {
  Canvas cv(64, 64);
  // One full sine period per loop, so the gem moves 2.5 pixels either way and ends where it began.
  // Body, facets and glow are all placed from c and move together.
  const float bob = 2.5f * std::sin(t * 2 * kPi);
  const Vec2 c{32, 32 + bob};
  Glow(cv, c, 20 + 3 * std::sin(t * 2 * kPi), Hex("#7ff0ff"), 0.55f);
  Paint(cv, Poly({{c.x - 17, c.y - 6}, {c.x - 9, c.y - 15}, {c.x + 9, c.y - 15}, {c.x + 17, c.y - 6}, {c.x, c.y + 19}}, 1.5f),
        Xform{}, StyleFor(Hex("#38c8f0")));
  // Both facets reuse corner offsets of the body outline above, so reshaping the gem means
  // changing them in step.
  Style facet = FlatStyle(Hex("#c8fbff"));
  facet.opacity = 0.8f;
  Paint(cv, Poly({{c.x - 9, c.y - 15}, {c.x - 3, c.y - 6}, {c.x + 3, c.y - 6}, {c.x + 9, c.y - 15}}), Xform{}, facet);
  Style dark = FlatStyle(Hex("#1a6aa8"));
  dark.opacity = 0.6f;
  Paint(cv, Poly({{c.x + 3, c.y - 6}, {c.x + 17, c.y - 6}, {c.x, c.y + 19}}), Xform{}, dark);
  // Twice the bob's frequency, with the negative halves clamped off. Over 8 frames the sine is 1
  // at frames 1 and 5 and about 0 or below in the others, so the star appears in those two frames.
  const float twinkle = std::max(0.0f, std::sin(t * 2 * kPi * 2));
  if (twinkle > 0.1f) ImpactStar(cv, {c.x - 8, c.y - 11}, 7 * twinkle, 4, 0.3f, Hex("#ffffff"));
  return cv;
}

// A seed with a leaf; `body` picks the kind (green heals, red powers up).
Canvas SeedFrame(Color body, Color halo, float t) {
  Canvas cv(48, 56);
  const float bob = 2 * std::sin(t * 2 * kPi);
  const Vec2 c{24, 32 + bob};
  // The halo strength swings between 0.3 and 0.6 in step with the bob.
  Glow(cv, c, 16, halo, 0.45f + 0.15f * std::sin(t * 2 * kPi));
  Paint(cv, Ellipse(c, 11, 13), Xform{}, StyleFor(body));
  Paint(cv, Ellipse({c.x - 4, c.y - 5}, 3, 4), Xform{}, FlatStyle(Mix(body, Hex("#ffffff"), 0.6f)));
  Paint(cv, Ellipse({c.x + 7, c.y - 15}, 8, 3.5f, 25), Xform{}, StyleFor(Hex("#4cc24a")));
  Paint(cv, Capsule({c.x, c.y - 12}, {c.x + 2, c.y - 17}, 1.5f, 1.2f), Xform{}, StyleFor(Hex("#7a5a2a")));
  return cv;
}

// A stone totem with a crystal that glows brighter and dimmer.
Canvas SavePointFrame(float t) {
  Canvas cv(64, 192);
  // Maps the sine to 0..1, and glow, crystal and front panel all follow it. At pulse = 1 the glow
  // is 0.7, the crystal is half way to its light colour and the panel's alpha is 0.8.
  const float pulse = 0.5f + 0.5f * std::sin(t * 2 * kPi);
  Style stone = StyleFor(Hex("#8a8f9e"));
  stone.noise_amt = 0.12f;
  Paint(cv, Box({32, 182}, 24, 8, 3), Xform{}, StyleFor(Hex("#6a6e7a")));
  Paint(cv, Box({32, 118}, 14, 58, 4), Xform{}, stone);
  Paint(cv, Box({32, 62}, 20, 6, 3), Xform{}, StyleFor(Hex("#6a6e7a")));
  Glow(cv, {32, 36}, 22, Hex("#7affb0"), 0.35f + 0.35f * pulse);
  Paint(cv, Poly({{32, 12}, {44, 36}, {32, 56}, {20, 36}}, 1), Xform{}, StyleFor(Mix(Hex("#3ad88a"), Hex("#b8ffd8"), pulse * 0.5f)));
  Paint(cv, Box({32, 110}, 6, 16, 2), Xform{}, FlatStyle(WithAlpha(Hex("#7affb0"), 0.4f + 0.4f * pulse)));
  return cv;
}

Canvas CampFireFrame(float t) {
  Canvas cv(96, 96);
  Glow(cv, {48, 62}, 34, Hex("#ff7a1a"), 0.4f);
  Color cols[] = {Hex("#ff4a1a"), Hex("#ffa020"), Hex("#fff0a0")};
  for (int layer = 0; layer < 3; ++layer) {
    // The layers scale by 1, 0.72 and 0.44 and are painted from red to pale yellow, so each
    // smaller one leaves a rim of the one before it.
    const float k = 1 - layer * 0.28f;
    for (int tongue = -1; tongue <= 1; ++tongue) {
      // The phase offsets keep the tongues out of step, while each still completes one period per
      // loop. For layer 1, middle tongue, t = 0: f = sin(0.4 pi) = 0.95, so h = 62 * 0.72 * 0.994,
      // about 44.
      const float f = std::sin(2 * kPi * (t + layer * 0.2f + tongue * 0.33f));
      Style st = StyleFor(cols[layer]);
      // An outline on the inner layers would draw lines inside the fire, so just the outermost
      // gets one.
      st.outline = layer == 0, st.shaded = false, st.line_w = 1.4f;
      const float h = (tongue == 0 ? 62 : 40) * k * (0.88f + 0.12f * f);
      Paint(cv, FlameTongue({48.0f + tongue * 13, 82}, 13 * k, h, f * 4 + tongue * 5), Xform{}, st);
    }
  }
  Style wood = StyleFor(Hex("#6a3e1e"));
  // The logs come last to cover the feet of the flames at y = 82.
  Paint(cv, Capsule({20, 88}, {74, 80}, 5, 5), Xform{}, wood);
  Paint(cv, Capsule({22, 80}, {76, 88}, 5, 5), Xform{}, wood);
  return cv;
}

// A jet of water rising from a vent: a column with foam at the top.
Canvas WaterFrame(float t) {
  Canvas cv(64, 192);
  Style jet = StyleFor(Hex("#3aa8f0"));
  jet.gradient = true, jet.fill = Hex("#bfeaff"), jet.fill2 = Hex("#2a78d0");
  jet.opacity = 0.9f;
  const float w = 14 + 2 * std::sin(t * 2 * kPi * 2);
  Paint(cv, Box({32, 104}, w, 82, 6), Xform{}, jet);
  for (int i = 0; i < 4; ++i) {
    // One loop advances t * 150 by exactly the modulus, so each streak returns to its start. For i
    // = 3 and t = 0.5, 75 + 120 = 195 wraps to 45 and y is 75.
    const float y = 30 + std::fmod(t * 150 + i * 40, 150);
    Paint(cv, Ellipse({32 + ((i % 2) ? 6.0f : -6.0f), y}, 3, 7), Xform{}, FlatStyle(WithAlpha(Hex("#ffffff"), 0.5f)));
  }
  for (int i = 0; i < 5; ++i) {
    const float a = t * 2 * kPi + i * 1.3f;
    Paint(cv, Circle({32 + 16 * std::cos(a), 24 + 5 * std::sin(a * 1.7f)}, 8 + 2 * std::sin(a)), Xform{},
          StyleFor(Hex("#e8f8ff")));
  }
  // Covers the lower end of the column, which stops at y = 186.
  Paint(cv, Box({32, 186}, 22, 6, 2), Xform{}, StyleFor(Hex("#5a5e6a")));
  return cv;
}

Shape Boulder(Vec2 c, float r) {
  Shape s = One(Circle(c, r));
  // This disc reaches r * 1.15 to the right of c, against r to the left. With RockFrame's centre x
  // of 44 and r = 34, the outline spans about 10 to 83 of the 96 pixels.
  s.prims.push_back(Circle({c.x + r * 0.35f, c.y - r * 0.2f}, r * 0.8f));
  s.blend = 4;
  return s;
}

Canvas RockFrame(float t) {
  Canvas cv(96, 96);
  const Vec2 c{44, 48};
  Style rock = StyleFor(Hex("#8a7a66"));
  rock.noise_amt = 0.18f, rock.noise_scale = 5;
  // The body is painted the same way in each frame; the spots alone show the roll.
  Paint(cv, Boulder(c, 34), Xform{}, rock);
  // Spots turning with the roll (clockwise: it rolls towards +x).
  for (int i = 0; i < 4; ++i) {
    const float a = -t * 2 * kPi + i * kPi / 2;
    Paint(cv, Ellipse({c.x + 6 + 20 * std::cos(a), c.y + 20 * std::sin(a)}, 6, 4, a * 57.3f), Xform{},
          FlatStyle(WithAlpha(Hex("#5a4a3a"), 0.8f)));
  }
  return cv;
}

Canvas RockBreakFrame(float t) {
  Canvas cv(128, 128);
  // Seeding with the same number in each frame gives a chip the same direction, speed and size
  // throughout, so t alone moves it. The draws must not depend on t in number or order, or chips
  // would jump between frames.
  Rng rng(7);
  for (int i = 0; i < 9; ++i) {
    const float a = rng.Range(0, 2 * kPi), d = rng.Range(10, 44) * t, r = rng.Range(7, 15) * (1 - 0.4f * t);
    Style chip = StyleFor(Hex("#8a7a66"));
    chip.opacity = 1 - t * 0.8f;
    Paint(cv, Circle({64 + d * std::cos(a), 64 + d * std::sin(a) + 30 * t * t}, r), Xform{}, chip);
  }
  Puff(cv, {64, 70}, 20 + 30 * t, 0.6f * (1 - t), Hex("#b8a890"));
  return cv;
}

Canvas WallFrame() {
  Canvas cv(52, 256);
  Style stone = StyleFor(Hex("#7a7466"));
  stone.noise_amt = 0.15f;
  // Blocks 60 pixels high at a pitch of 64 leave joints of 4 pixels, and four of them fill the
  // 256.
  for (int i = 0; i < 4; ++i) Paint(cv, Box({26, 32.0f + i * 64}, 22, 30, 4), Xform{}, stone);
  Paint(cv, Box({26, 6}, 25, 5, 2), Xform{}, StyleFor(Hex("#9a9282")));
  return cv;
}

}  // namespace

Atlas WorldAtlas() {
  Atlas atlas("world");
  const Vec2 mid{0.5f, 0.5f};
  Loop(atlas, "Wishgem", 8, 90, mid, GemFrame);
  // The lambda binds the colours, because Loop takes a function of t alone.
  Loop(atlas, "Vitaseed", 6, 110, mid, [](float t) { return SeedFrame(Hex("#5ad84a"), Hex("#b8ff8a"), t); });
  Loop(atlas, "VitaseedRed", 6, 110, mid, [](float t) { return SeedFrame(Hex("#e8342a"), Hex("#ff9a6a"), t); });
  Loop(atlas, "SavePoint", 6, 120, mid, SavePointFrame);
  Loop(atlas, "CampFire", 6, 80, mid, CampFireFrame);
  Loop(atlas, "Water", 4, 80, mid, WaterFrame);
  Loop(atlas, "Rock", 8, 60, mid, RockFrame);
  Once(atlas, "Rock break", 6, 70, RockBreakFrame);
  atlas.Add("Wall", WallFrame(), 100);
  return atlas;
}

}  // namespace artgen
