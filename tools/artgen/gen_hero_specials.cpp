// The hero specials' own sheet: crescent waves, giant beams and their muzzle flares,
// spinning charge orbs, the dark hole, ghosts and the great arc. Colours come from the
// "effects" palette so they match the rest of the effects.
#include <cmath>
#include <functional>

#include "effects.hpp"
#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

void Once(Atlas& atlas, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw) {
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / (n - 1)), ms);
}

void Loop(Atlas& atlas, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw) {
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / n), ms);
}

const Color kWhite{1, 1, 1, 1};

// A crescent of energy opening to the right, growing and fading over t.
Canvas WaveFrame(Color c, float t) {
  Canvas cv(192, 192);
  const float r = 40 + 44 * t, fade = 1 - Smooth(0.6f, 1.0f, t);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) {
      const float dx = x + 0.5f - 64, dy = y + 0.5f - 96;
      const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      if (std::fabs(a) > 1.25f) continue;
      const float band = 1 - std::fabs(d - r) / (12 + 12 * t);
      if (band <= 0) continue;
      const float taper = std::sqrt(1 - std::fabs(a) / 1.25f);
      cv.Over(x, y, c, Clamp01(band * 1.6f) * taper * fade * 0.85f);
      cv.Add(x, y, kWhite, band * band * band * taper * fade);
    }
  Glow(cv, {64 + r, 96}, 18, kWhite, 0.5f * fade);
  return cv;
}

// One tile of a thick beam: hot core, coloured sheath, crackling rim; tiles along x.
Canvas GiantBeamFrame(Color c, float t) {
  Canvas cv(64, 96);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float ripple = 3 * std::sin((x / 64.0f + t) * 2 * kPi * 2);
      const float d = std::fabs(y + 0.5f - 48) / (34 + ripple);
      const float a = Clamp01(1.15f - d);
      if (a <= 0) continue;
      cv.Add(x, y, Mix(c, kWhite, Smooth(0.45f, 0.0f, d)), a * a);
    }
  }
  return cv;
}

// The burst at the muzzle of a giant beam.
Canvas FlareFrame(Color c, float t) {
  Canvas cv(160, 160);
  const float pulse = 0.8f + 0.2f * std::sin(t * 2 * kPi);
  Glow(cv, {80, 80}, 50 * pulse, c, 0.8f);
  ImpactStar(cv, {80, 80}, 64 * pulse, 8, 0.3f, kWhite);
  Orb(cv, {80, 80}, 26 * pulse, Mix(c, kWhite, 0.5f), pulse);
  return cv;
}

// A charging orb with arcs winding round it.
Canvas SpinOrbFrame(Color c, float t) {
  Canvas cv(160, 160);
  const float grow = 0.75f + 0.25f * Smooth(0, 1, t);
  Glow(cv, {80, 80}, 50 * grow, c, 0.45f);
  for (int k = 0; k < 3; ++k) {
    const float base = t * 2 * kPi * 2 + k * 2 * kPi / 3;
    for (int i = 0; i < 40; ++i) {
      const float a = base + i * 0.06f, rr = (58 - i * 0.6f) * grow;
      Glow(cv, {80 + rr * std::cos(a), 80 + rr * std::sin(a) * 0.8f}, 4, Mix(c, kWhite, 0.4f), 0.5f * (1 - i / 40.0f));
    }
  }
  Orb(cv, {80, 80}, 28 * grow, c, std::sin(t * 6 * kPi));
  Sparks(cv, {80, 80}, 70 * grow, t, Mix(c, kWhite, 0.6f), 17, 10);
  return cv;
}

// A dark swirling hole with a bright rim.
Canvas VortexFrame(Color c, float t) {
  Canvas cv(192, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) {
      const float dx = x + 0.5f - 96, dy = (y + 0.5f - 96) * 1.1f;
      const float d = std::sqrt(dx * dx + dy * dy) / 88, a = std::atan2(dy, dx);
      if (d >= 1) continue;
      const float swirl = 0.5f + 0.5f * std::sin(a * 3 + d * 10 - t * 2 * kPi * 2);
      const float rim = Smooth(0.55f, 0.95f, d) * (1 - Smooth(0.95f, 1.0f, d));
      cv.Over(x, y, {0.05f, 0.0f, 0.12f, 1}, Clamp01(1.2f - d) * 0.85f);
      cv.Add(x, y, Mix(c, kWhite, 0.3f), rim * (0.4f + 0.6f * swirl));
    }
  return cv;
}

// A ghost: a glowing head with a wavering tail trailing left.
Canvas GhostFrame(Color c, float t) {
  Canvas cv(128, 96);
  for (int i = 0; i < 10; ++i) {
    const float x = 84 - i * 6.5f, y = 46 + 6 * std::sin(t * 2 * kPi + i * 0.7f);
    Glow(cv, {x, y}, 16 - i * 1.2f, c, 0.45f - i * 0.035f);
  }
  Orb(cv, {88, 46}, 15, Mix(c, kWhite, 0.3f), std::sin(t * 2 * kPi));
  Puff(cv, {83, 42}, 3, 0.9f, {0.05f, 0.0f, 0.1f, 1});
  Puff(cv, {94, 42}, 3, 0.9f, {0.05f, 0.0f, 0.1f, 1});
  return cv;
}

// The great arc: a wide slash that sweeps open over t.
Canvas ArcFrame(Color c, float t) {
  Canvas cv(256, 256);
  const float sweep = 0.4f + 2.2f * Smooth(0, 0.6f, t), fade = 1 - Smooth(0.7f, 1.0f, t);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float dx = x + 0.5f - 96, dy = y + 0.5f - 128;
      const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx) + kPi / 2;
      if (a < 0 || a > sweep) continue;
      const float band = 1 - std::fabs(d - 92) / 30;
      if (band <= 0) continue;
      const float k = fade * (0.5f + 0.5f * a / sweep) * Smooth(0, 0.35f, a) * Smooth(sweep, sweep - 0.25f, a);
      cv.Over(x, y, c, Clamp01(band * 1.8f) * k * 0.9f);
      cv.Add(x, y, kWhite, band * band * band * k);
    }
  return cv;
}

}  // namespace

Atlas HeroSpecialsAtlas(const ArtData& data) {
  Palette p = data.NamedPalette("effects");
  Atlas atlas("fx_specials");
  for (const char* name : {"blue", "yellow", "purple"}) {
    const Color c = ResolveColor(p, name);
    const std::string n = name;
    Once(atlas, "Wave " + n, 7, 60, [c](float t) { return WaveFrame(c, t); });
    Loop(atlas, "Giant beam " + n, 4, 50, [c](float t) { return GiantBeamFrame(c, t); });
    Loop(atlas, "Flare " + n, 4, 60, [c](float t) { return FlareFrame(c, t); });
    Loop(atlas, "Spin orb " + n, 8, 60, [c](float t) { return SpinOrbFrame(c, t); });
  }
  const Color purple = ResolveColor(p, "purple"), blue = ResolveColor(p, "blue");
  Loop(atlas, "Vortex", 6, 60, [purple](float t) { return VortexFrame(purple, t); });
  Loop(atlas, "Ghost", 4, 80, [purple](float t) { return GhostFrame(Mix(purple, kWhite, 0.25f), t); });
  Once(atlas, "Arc", 8, 60, [blue](float t) { return ArcFrame(blue, t); });
  // The screen overlays with their strength drawn in, so they need no see-through tint.
  Canvas tension = TensionLinesFrame(0);
  tension.Fade(0.7f);
  atlas.Add("Tension overlay", tension, 100);
  Canvas speed = SpeedLinesFrame(kWhite, 0);
  speed.Fade(0.33f);
  atlas.Add("Speed overlay", speed, 100);
  return atlas;
}

}  // namespace artgen
