/*
 * Draws the single frames of the effects, each function turning a phase t into a fresh canvas.
 * Looping effects mostly move by whole sine turns or wrapped phases, while one-shot effects spread
 * and fade as t nears 1. Functions with random parts reseed on every call: a fixed seed keeps
 * particles on their paths from frame to frame, and a seed that depends on t gives each frame a
 * new layout.
 */
#include "effects.hpp"
#include "fx.hpp"
#include "ui_icons.hpp"

namespace artgen {

Canvas OrbFrame(Color c, float t) {
  Canvas cv(64, 64);
  float pulse = std::sin(t * 2 * kPi);
  Orb(cv, {32, 32}, 13 + pulse, c, pulse);
  return cv;
}

Canvas EnergyBallFrame(Color c, float t) {
  Canvas cv(96, 64);
  for (int i = 0; i < 5; ++i) {  // trail behind, towards the left
    // From i = 0 to 4 the glow moves from x = 56 to 20 while r falls from 13 to 4.2.
    float x = 56 - i * 9.0f, r = 13 - i * 2.2f;
    Glow(cv, {x, 32}, r * 1.2f, c, 0.35f - i * 0.05f);
  }
  Orb(cv, {62, 32}, 15, c, std::sin(t * 2 * kPi));
  for (int k = 0; k < 2; ++k) {  // swirl arcs
    // The two arcs sit half a turn apart and make one full turn per loop.
    float a = t * 2 * kPi + k * kPi;
    Vec2 p0{62 + std::cos(a) * 18, 32 + std::sin(a) * 10};
    Vec2 p1{62 + std::cos(a + 1.2f) * 18, 32 + std::sin(a + 1.2f) * 10};
    Paint(cv, Capsule(p0, p1, 1.2f, 2.2f), Xform{}, Light(Brighten(c, 0.5f), 0.9f, 2));
  }
  return cv;
}

Canvas BeamBodyFrame(Color c, float t) {
  Canvas cv(64, 48);
  float wob = std::sin(t * 2 * kPi) * 1.5f;
  for (int y = 0; y < 48; ++y) {
    float d = std::fabs(y + 0.5f - 24) / (16 + wob);
    // Full strength up to d = 0.2, nothing from 1.2 on. At the widest wobble that is 1.2 * 17.5 =
    // 21 px from the centre line, inside the 24 px half height, so the cell's edge never cuts the
    // light.
    float a = Clamp01(1.2f - d);
    for (int x = 0; x < 64; ++x) {
      // The stripes make two whole waves over the 64 px width, so body cells join without a step,
      // and t shifts them by two whole waves per loop.
      float stripe = 0.85f + 0.15f * std::sin((x / 64.0f + t) * 4 * kPi + y * 0.2f);
      Color col = Mix(c, {1, 1, 1, 1}, Smooth(0.6f, 0.0f, d));
      cv.Add(x, y, col, a * a * stripe);
    }
  }
  return cv;
}

Canvas BeamHeadFrame(Color c, float t) {
  Canvas cv(96, 96);
  float pulse = std::sin(t * 2 * kPi);
  for (int y = 0; y < 96; ++y)  // the end of the body, so the head joins it
    for (int x = 0; x < 48; ++x) {
      // Same falloff and white core as in BeamBodyFrame, centred on y = 48 instead of 24; keep the
      // two alike or the joint shows.
      float d = std::fabs(y + 0.5f - 48) / (16 + pulse);
      float a = Clamp01(1.2f - d);
      cv.Add(x, y, Mix(c, {1, 1, 1, 1}, Smooth(0.6f, 0.0f, d)), a * a);
    }
  Orb(cv, {52, 48}, 24 + 2 * pulse, c, pulse);
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3 + t * 2;
    Vec2 p0{52 + std::cos(a) * 26, 48 + std::sin(a) * 26}, p1{52 + std::cos(a) * 38, 48 + std::sin(a) * 38};
    Paint(cv, Capsule(p0, p1, 2.5f, 0.5f), Xform{}, Light(c, 0.8f, 2));
  }
  return cv;
}

Canvas BulletFrame(Color c, float t) {
  Canvas cv(40, 24);
  Glow(cv, {26, 12}, 9, c, 0.6f);
  // Tapers from a thin tail at x = 6 to a thick head at x = 28, so the shot points right.
  Paint(cv, Capsule({6, 12}, {28, 12}, 1, 5 + t), Xform{}, Light(Brighten(c, 0.3f), 0.9f, 2));
  Paint(cv, Circle({28, 12}, 3), Xform{}, FlatStyle({1, 1, 1, 1}));
  return cv;
}

Canvas DiscFrame(Color c, float t) {
  Canvas cv(96, 56);
  Glow(cv, {48, 28}, 30, c, 0.4f);
  Shape disc;
  disc.prims = {Ellipse({48, 28}, 40, 12), Cut(Ellipse({48, 28}, 9, 3))};
  Style st = Light(Brighten(c, 0.2f), 0.8f, 3);
  Paint(cv, disc, Xform{}, st);
  for (int i = 0; i < 3; ++i) {  // teeth running round the rim
    // A loop turns the teeth by only a third of a circle: each ends where the next one began,
    // which looks like steady spinning.
    float a = t * 2 * kPi / 3 + i * 2 * kPi / 3;
    Vec2 p{48 + std::cos(a) * 38, 28 + std::sin(a) * 11};
    Glow(cv, p, 5, {1, 1, 1, 1}, 0.9f);
  }
  Paint(cv, Ellipse({48, 28}, 22, 6), Xform{}, Light({1, 1, 1, 1}, 0.6f));
  return cv;
}

Canvas RingFrame(Color c, float t) {
  Canvas cv(128, 128);
  // The square root makes the ring start fast and slow down: r is 10 at t = 0, already 35 at t =
  // 0.25 and 60 at t = 1, just inside the 64 px half cell.
  float r = 10 + 50 * std::sqrt(t);
  Ring(cv, {64, 64}, r, 8 * (1 - t) + 2, 1 - t * 0.85f, c);
  Ring(cv, {64, 64}, r * 0.7f, 3, (1 - t) * 0.6f, {1, 1, 1, 1});
  return cv;
}

Canvas ShockwaveFrame(Color c, float t) {
  Canvas cv(192, 64);
  float r = 12 + 80 * std::sqrt(t);
  Shape s;
  // The hole is centred 2 px higher than the ellipse, which makes the near side thicker. At r = 40
  // the band is 4.8 px at the bottom and 0.8 px at the top.
  s.prims = {Ellipse({96, 48}, r, r * 0.25f), Cut(Ellipse({96, 46}, r * 0.8f, r * 0.18f))};
  Paint(cv, s, Xform{}, Light(c, 1 - t, 3));
  Puff(cv, {96 - r * 0.9f, 50}, 8 + 6 * t, 0.8f * (1 - t), Hex("#d8c8a8"));
  Puff(cv, {96 + r * 0.9f, 50}, 8 + 6 * t, 0.8f * (1 - t), Hex("#d8c8a8"));
  return cv;
}

Canvas SparksFrame(Color c, float t) {
  Canvas cv(64, 64);
  // Starting the phase at 0.15 skips the moment when the sparks are still bunched at the centre.
  Sparks(cv, {32, 32}, 30, 0.15f + t * 0.85f, c, 3, 9);
  return cv;
}

Canvas ImpactFrame(Color c, Color rim, float t) {
  Canvas cv(96, 96);
  Glow(cv, {48, 48}, 30 * (1 - t) + 6, rim, 0.7f * (1 - t));
  ImpactStar(cv, {48, 48}, 40, 8, t, rim);
  ImpactStar(cv, {48, 48}, 26, 6, t, c);
  Ring(cv, {48, 48}, 12 + 30 * t, 3, 1 - t, c);
  Sparks(cv, {48, 48}, 44, t, rim, 8, 7);
  return cv;
}

Canvas DustFrame(Color c, float t) {
  Canvas cv(96, 64);
  float a = 1 - Smooth(0.4f, 1.0f, t);
  for (int i = 0; i < 3; ++i) {
    // The outer puffs drift from 10 to 36 px off the middle one, which stays put sideways.
    float dx = (i - 1) * (10 + 26 * t);
    float r = 7 + 9 * t - std::fabs(i - 1.0f) * 2;
    Puff(cv, {48 + dx, 50 - 10 * t - (i == 1 ? 4 : 0)}, r, a * 0.9f, c);
  }
  return cv;
}

Canvas SpeedLinesFrame(Color c, float t) {
  Canvas cv(256, 128);
  // With three frames the seeds are 17, 20 and 23, so the lines jump about instead of sliding.
  Rng rng(17 + static_cast<uint32_t>(t * 10));
  for (int i = 0; i < 12; ++i) {
    float y = rng.Range(8, 120), x0 = rng.Range(0, 120), len = rng.Range(60, 130);
    Paint(cv, Capsule({x0, y}, {x0 + len, y}, 0.6f, 1.8f), Xform{}, Light(c, rng.Range(0.4f, 0.8f)));
  }
  return cv;
}

Canvas ExplosionFrame(float t) {
  Canvas cv(128, 128);
  Explosion(cv, {64, 66}, 44, t, Hex("#ffc83a"), Hex("#5a4a50"));
  Sparks(cv, {64, 64}, 60, t, Hex("#ffe080"), 21, 10);
  return cv;
}

Canvas LightningFrame(Color c, float t) {
  Canvas cv(128, 160);
  uint32_t seed = 31 + static_cast<uint32_t>(t * 60);
  Rng rng(seed);
  for (int i = 0; i < 4; ++i) {
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    Vec2 a{64 + side * rng.Range(10, 34), rng.Range(10, 50)};
    Vec2 b{64 + side * rng.Range(6, 40), rng.Range(90, 150)};
    // About one bolt in five is left out, for flicker. The test comes after both end points are
    // drawn, so a skipped bolt does not shift the random values of the next.
    if (rng.Next() < 0.8f) Bolt(cv, a, b, 1.6f, c, seed + static_cast<uint32_t>(i));
  }
  return cv;
}

Canvas HealFrame(Color c, float t) {
  Canvas cv(128, 128);
  Glow(cv, {64, 76}, 40, c, 0.35f);
  Rng rng(12);
  for (int i = 0; i < 6; ++i) {
    float ph = std::fmod(t + rng.Next(), 1.0f);
    Vec2 p{rng.Range(30, 98), 110 - ph * 90};
    // Opacity is zero at both ends of the climb, which hides the jump from y = 20 back to 110 when
    // ph wraps.
    float a = std::sin(ph * kPi);
    Shape plus;
    plus.prims = {Box(p, 6, 2, 1), Box(p, 2, 6, 1)};
    Paint(cv, plus, Xform{}, Light(Brighten(c, 0.4f), a, 2));
  }
  return cv;
}

Canvas RevivalFrame(Color c, float t) {
  Canvas cv(160, 160);
  Glow(cv, {80, 80}, 20 + 50 * t, c, 0.8f * (1 - t));
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    // Rays shorten from 24 to 6 px while moving out; at t = 1 they end at 76, inside the 80 px
    // half cell.
    float r0 = 10 + 60 * t, r1 = r0 + 18 * (1 - t) + 6;
    Vec2 p0{80 + std::cos(a) * r0, 80 + std::sin(a) * r0}, p1{80 + std::cos(a) * r1, 80 + std::sin(a) * r1};
    Paint(cv, Capsule(p0, p1, 3 * (1 - t) + 0.5f, 0.6f), Xform{}, Light(Brighten(c, 0.4f), 1 - t * 0.7f, 2));
  }
  Ring(cv, {80, 80}, 10 + 66 * t, 5, 1 - t, {1, 1, 1, 1});
  return cv;
}

Canvas FlameFrame(float t) {
  Canvas cv(64, 96);
  Glow(cv, {32, 60}, 30, Hex("#ff6a1a"), 0.35f);
  Color cols[] = {Hex("#ff4a1a"), Hex("#ffa020"), Hex("#fff0a0")};
  for (int layer = 0; layer < 3; ++layer) {
    float k = 1 - layer * 0.28f;
    // Each layer runs a fifth of a loop ahead of the one behind it, so the tongues sway out of
    // step. The outer one varies between 56 and 70 px in height and leans up to 5 px either way.
    float f = std::sin(2 * kPi * (t + layer * 0.2f));
    Style st = StyleFor(cols[layer]);
    st.outline = layer == 0, st.shaded = false, st.line = Outline(cols[0]), st.line_w = 1.6f;
    Paint(cv, FlameTongue({32, 90}, 16 * k, 70 * k * (0.9f + 0.1f * f), f * 5), Xform{}, st);
  }
  return cv;
}

Canvas StarFxFrame(Color c, float t) {
  Canvas cv(48, 48);
  // Swings between 0.2 and 1, so the star shrinks but never vanishes.
  float s = 0.6f + 0.4f * std::sin(t * 2 * kPi);
  Glow(cv, {24, 24}, 12 * s, c, 0.6f);
  Paint(cv, StarShape({24, 24}, 18 * s, 0.25f), Xform{}, Light(Brighten(c, 0.5f), 1, 1.5f));
  return cv;
}

Canvas ChargeFrame(Color c, float t) {
  Canvas cv(128, 64);
  Shape s;
  float r = 44 + 6 * std::sin(t * 2 * kPi);
  s.prims = {Ellipse({64, 40}, r, r * 0.22f)};
  Paint(cv, s, Xform{}, Light(c, 0.55f, 4));
  Rng rng(4);
  for (int i = 0; i < 8; ++i) {  // motes rising from the ground glow
    // Each mote keeps its column and its own offset; it fades out on the way up, so the wrap at
    // the top goes unseen.
    float ph = std::fmod(t + rng.Next(), 1.0f);
    Vec2 p{rng.Range(24, 104), 44 - ph * 38};
    Glow(cv, p, 2.5f, Brighten(c, 0.5f), 1 - ph);
  }
  return cv;
}

Canvas TensionLinesFrame(float t) {
  Canvas cv(640, 360);
  Rng rng(40 + static_cast<uint32_t>(t * 9));
  Vec2 c{320, 180};
  for (int i = 0; i < 70; ++i) {
    float a = rng.Range(0, 2 * kPi);
    // Lines start at least 150 px out across and 90 px up or down, after the 0.6 squash, which
    // leaves the middle of the picture clear.
    float r0 = rng.Range(150, 230), r1 = 420;
    Vec2 d{std::cos(a), std::sin(a) * 0.6f};
    Paint(cv, Capsule(c + d * r0, c + d * r1, 0.4f, rng.Range(1.5f, 4.0f)), Xform{},
          FlatStyle(WithAlpha({0.05f, 0.04f, 0.08f, 1}, rng.Range(0.5f, 0.9f))));
  }
  return cv;
}

}  // namespace artgen
