// The enemy skill effects: rays cast from the hand, a growing beam, strikes that rise at
// the hero, projectiles (orbs, bolts, crescents, discs, waves) and the charges and magic
// circles that herald them. One atlas, "effects_enemy"; frames face right.
#include <functional>

#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

// Light falls off to nothing at the cell's border, so no glow shows the cell's edge.
Canvas EdgeFade(Canvas cv, float margin = 12, bool sides = true) {
  for (int y = 0; y < cv.Height(); ++y)
    for (int x = 0; x < cv.Width(); ++x) {
      const int across = sides ? std::min(x, cv.Width() - 1 - x) : cv.Width();
      const float d = static_cast<float>(std::min({across, y, cv.Height() - 1 - y}));
      if (d >= margin) continue;
      const float k = Smooth(0.0f, margin, d);
      Color c = cv.At(x, y);
      cv.Set(x, y, {c.r * k, c.g * k, c.b * k, c.a * k});
    }
  return cv;
}

// Frames at t = 0 .. 1 inclusive (plays once) or t in [0, 1) (loops).
void Once(Atlas& a, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw,
          Vec2 pivot = {0.5f, 0.5f}) {
  for (int i = 0; i < n; ++i) a.Add(tag, EdgeFade(draw(static_cast<float>(i) / static_cast<float>(n - 1))), ms, pivot);
}
void Loop(Atlas& a, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw,
          Vec2 pivot = {0.5f, 0.5f}) {
  for (int i = 0; i < n; ++i) a.Add(tag, EdgeFade(draw(static_cast<float>(i) / static_cast<float>(n))), ms, pivot);
}

// A solid, outlined body in a deeper tone under the light: keeps a shot readable over a
// bright sky, where light alone washes out.
Style Solid(Color c) {
  Style st = StyleFor(Scale(c, 0.85f));
  st.line = Outline(c);
  st.line_w = 2.2f;
  return st;
}

// Light of colour c over a horizontal band: core white, edges c, alpha by `env`.
void Band(Canvas& cv, float x0, float x1, float cy, float half, Color c, float env, float wave, float t) {
  for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
    float u = (x - x0) / std::max(1.0f, x1 - x0);
    float h = half * (0.75f + 0.25f * std::sin(u * 9 + t * 12)) * (1 - 0.35f * u);
    float yc = cy + wave * std::sin(u * 14 - t * 10);
    for (int y = 0; y < cv.Height(); ++y) {
      float d = std::fabs(y + 0.5f - yc) / h;
      float a = Clamp01(1.15f - d);
      if (a <= 0) continue;
      cv.Add(x, y, Mix(c, {1, 1, 1, 1}, Smooth(0.5f, 0.0f, d)), std::min(1.0f, 1.3f * a) * env);
    }
  }
}

// A ray thrown from the left edge: grows over the first third, holds, fades at the end.
constexpr float kRayMargin = 24;  // px before the beam's start, for the glow at the hand

Canvas RayFrame(int w, int h, Color c, float t, float wave, float thick) {
  Canvas cv(w, h);
  float grow = Smooth(0.0f, 0.35f, t), fade = 1 - Smooth(0.7f, 1.0f, t);
  float x0 = kRayMargin, x1 = x0 + (w - x0 - kRayMargin) * grow;
  Glow(cv, {x0, h * 0.5f}, h * 0.22f, c, 0.8f * fade);
  Band(cv, x0, x1, h * 0.5f, thick * (0.6f + 0.4f * fade), c, fade, wave, t);
  Glow(cv, {x1, h * 0.5f}, thick * 1.4f, Brighten(c, 0.5f), 0.9f * fade);
  Sparks(cv, {x1, h * 0.5f}, thick * 2.2f, Clamp01(t * 1.4f), Brighten(c, 0.3f), 5, 6);
  return cv;
}

// One segment of the growing beam; repeats seamlessly along x.
Canvas HuskBody(Color c, float t) {
  Canvas cv(36, 48);
  for (int x = 0; x < 36; ++x) {
    const float ph = 2 * kPi * (x / 36.0f + t);
    const float half = 15 + 1.5f * std::sin(ph), yc = 24 + 1.5f * std::sin(ph * 2);
    for (int y = 0; y < 48; ++y) {
      const float d = std::fabs(y + 0.5f - yc) / half;
      const float a = Clamp01(1.15f - d);
      if (a > 0) cv.Add(x, y, Mix(c, {1, 1, 1, 1}, Smooth(0.5f, 0.0f, d)), std::min(1.0f, 1.3f * a));
    }
  }
  return cv;
}

Canvas HuskHead(Color c, float t) {
  Canvas cv(64, 64);
  float p = std::sin(t * 2 * kPi);
  Band(cv, 0, 28, 32, 12, c, 1, 0, t);
  Orb(cv, {30, 32}, 15 + p, c, p);
  Sparks(cv, {30, 32}, 26, 0.5f + 0.4f * p, Brighten(c, 0.4f), 11, 6);
  return cv;
}

Canvas Muzzle(Color c, float t) {
  Canvas cv(64, 64);
  float p = std::sin(t * 2 * kPi);
  Glow(cv, {32, 32}, 20 + 3 * p, c, 0.8f);
  ImpactStar(cv, {32, 32}, 24 + 4 * p, 6, 0.3f, Brighten(c, 0.3f));
  return cv;
}

// Shadow claws that burst out of the ground and rake upward (Morvath's strike on the hero).
Canvas ShadowClaws(float t) {
  Canvas cv(128, 176);
  Color dark = Hex("#3a1a5a"), glow = Hex("#9a4aff");
  float rise = Smooth(0.0f, 0.45f, t), fade = 1 - Smooth(0.75f, 1.0f, t);
  Glow(cv, {64, 150}, 44, glow, 0.5f * fade);
  for (int i = 0; i < 4; ++i) {
    float x = 30 + i * 22.0f, top = 160 - 140 * rise * (0.75f + 0.25f * ((i * 7) % 3) / 2.0f);
    Vec2 base{x, 168}, tip{x + 14 - i * 6.0f, top};
    Style st = StyleFor(dark);
    st.opacity = fade;
    st.glow = glow, st.glow_r = 5;
    Paint(cv, Capsule(base, tip, 9, 1.2f), Xform{}, st);
    Paint(cv, Capsule(Lerp(base, tip, 0.3f), tip, 2.5f, 0.6f), Xform{}, Light(glow, 0.8f * fade));
  }
  return cv;
}

// A giant stone leg that stamps down from above; pivot at its sole.
Canvas StoneLeg(float t) {
  Canvas cv(144, 288);
  Color stone = Hex("#8a7a66"), dark = Hex("#5a4a3e");
  float down = Smooth(0.0f, 0.45f, t), fade = 1 - Smooth(0.8f, 1.0f, t);
  float sole = 40 + 236 * down;  // the sole's y
  Style st = StyleFor(stone);
  st.opacity = fade;
  Shape leg;
  leg.prims = {Capsule({72, sole - 250}, {70, sole - 60}, 26, 30), Box({72, sole - 22}, 46, 20, 8),
               Circle({70, sole - 60}, 34), Circle({108, sole - 14}, 12), Circle({92, sole - 10}, 12),
               Circle({52, sole - 12}, 11)};
  leg.blend = 6;
  Paint(cv, leg, Xform{}, st);
  Style crack = FlatStyle(dark);
  crack.opacity = fade;
  Paint(cv, Capsule({60, sole - 200}, {78, sole - 140}, 2, 1), Xform{}, crack);
  Paint(cv, Capsule({82, sole - 110}, {64, sole - 80}, 2, 1), Xform{}, crack);
  if (t > 0.45f) {
    float k = (t - 0.45f) / 0.55f;
    Puff(cv, {72 - 40 * k - 10, 272}, 14 + 10 * k, 0.9f * (1 - k), Hex("#d8c8a8"));
    Puff(cv, {72 + 40 * k + 10, 272}, 14 + 10 * k, 0.9f * (1 - k), Hex("#d8c8a8"));
    Ring(cv, {72, 276}, 20 + 50 * k, 4, 1 - k, Hex("#ffe0a0"));
  }
  return cv;
}

Canvas OrbShot(int size, Color c, float t) {
  Canvas cv(size + size / 2, size);
  float p = std::sin(t * 2 * kPi), r = size * 0.26f, cx = size * 0.9f, cy = size * 0.5f;
  for (int i = 1; i < 5; ++i) Glow(cv, {cx - i * r * 0.55f, cy}, r * (1 - i * 0.15f), c, 0.4f - i * 0.07f);
  Orb(cv, {cx, cy}, r + p, c, p);
  for (int k = 0; k < 2; ++k) {
    float a = t * 2 * kPi + k * kPi;
    Vec2 p0{cx + std::cos(a) * r * 1.3f, cy + std::sin(a) * r * 0.8f};
    Vec2 p1{cx + std::cos(a + 1.2f) * r * 1.3f, cy + std::sin(a + 1.2f) * r * 0.8f};
    Paint(cv, Capsule(p0, p1, 1.2f, 2.2f), Xform{}, Light(Brighten(c, 0.5f), 0.9f, 2));
  }
  return cv;
}

Canvas Bolt(Color c, float t) {
  constexpr float k = 1.3f;  // drawn on an 80 x 40 plan, scaled up to read at a glance
  Canvas cv(104, 52);
  const Xform big = Xform::Scale(k);
  Glow(cv, Vec2{56, 20} * k, 16 * k, c, 0.6f);
  Shape s;
  s.prims = {Poly({{74, 20}, {48, 9}, {8, 18}, {8, 22}, {48, 31}})};
  Paint(cv, s, big, Solid(c));
  Paint(cv, s, big, Light(c, 0.5f, 4));
  Paint(cv, Capsule({20, 20}, {66, 20}, 1, 3.5f), big, Light({1, 1, 1, 1}, 0.9f));
  Bolt(cv, Vec2{12, 20} * k, Vec2{60, 20 + 6 * std::sin(t * 2 * kPi)} * k, 1.5f, Brighten(c, 0.4f),
       5 + static_cast<uint32_t>(t * 8));
  return cv;
}

// A crescent of light swung forward.
Canvas Crescent(Color c, float t, int w, int h) {
  Canvas cv(w, h);
  float p = std::sin(t * 2 * kPi);
  Shape s;
  s.prims = {Ellipse({w * 0.5f, h * 0.5f}, w * 0.32f, h * 0.46f),
             Cut(Ellipse({w * 0.34f, h * 0.5f}, w * 0.3f, h * 0.44f))};
  Glow(cv, {w * 0.6f, h * 0.5f}, h * 0.35f, c, 0.35f);
  Band(cv, 0, w * 0.5f, h * 0.5f, h * 0.08f, c, 0.5f, 0, t);
  Paint(cv, s, Xform{}, Solid(c));
  Paint(cv, s, Xform{}, Light(Brighten(c, 0.15f + 0.1f * p), 0.5f, 5));
  return cv;
}

Canvas Disc(Color c, float t) {
  constexpr float k = 1.25f;  // a little larger than a unit: it must read at a glance
  Canvas cv(80, 80);
  const Vec2 m{40, 40};
  Glow(cv, m, 24 * k, c, 0.45f);
  for (int i = 0; i < 3; ++i) {  // three blades spinning
    float a = t * 2 * kPi / 3 + i * 2 * kPi / 3;
    Vec2 tip{m.x + std::cos(a) * 26 * k, m.y + std::sin(a) * 26 * k};
    Vec2 side{m.x + std::cos(a + 0.9f) * 14 * k, m.y + std::sin(a + 0.9f) * 14 * k};
    Paint(cv, Poly({m, side, tip}, 1.5f), Xform{}, Solid(c));
    Paint(cv, Poly({m, Lerp(m, side, 0.6f), Lerp(m, tip, 0.8f)}, 1), Xform{}, Light(Brighten(c, 0.4f), 0.8f, 2));
  }
  Paint(cv, Circle(m, 7 * k), Xform{}, Light({1, 1, 1, 1}, 0.9f, 3));
  Ring(cv, m, 20 * k, 2, 0.6f, c);
  return cv;
}

// A charge gathering: motes drawn in to a swelling core.
Canvas Charge(Color c, float t, int size, bool holds) {
  Canvas cv(size, size);
  Vec2 m{size * 0.5f, size * 0.5f};
  float r = size * (0.12f + 0.16f * t);
  Glow(cv, m, r * 1.6f, c, 0.5f + 0.3f * t);
  Orb(cv, m, r, c, std::sin(t * 6 * kPi));
  Rng rng(9);
  for (int i = 0; i < 10; ++i) {
    float a = rng.Range(0, 2 * kPi), ph = std::fmod(t * 1.5f + rng.Next(), 1.0f);
    float d = size * 0.36f * (1 - ph) + r;
    Vec2 p{m.x + std::cos(a) * d, m.y + std::sin(a) * d};
    Glow(cv, p, 2.5f, Brighten(c, 0.5f), holds ? 0.9f : 1 - ph * 0.5f);
  }
  Ring(cv, m, size * 0.36f * (1 - t) + r, 2.5f, 0.4f + 0.4f * t, c);
  return cv;
}

// A magic circle: two rings with runes, spinning up and fading.
Canvas MagicCircle(Color c, float t) {
  Canvas cv(144, 144);
  Vec2 m{72, 72};
  float grow = Smooth(0.0f, 0.3f, t), fade = 1 - Smooth(0.7f, 1.0f, t);
  float R = 64 * grow;
  Glow(cv, m, R * 0.8f + 4, c, 0.4f * fade);
  Ring(cv, m, R, 3, fade, c);
  Ring(cv, m, R * 0.72f, 2, 0.8f * fade, Brighten(c, 0.3f));
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4 + t * 2.5f;
    Vec2 p{m.x + std::cos(a) * R * 0.86f, m.y + std::sin(a) * R * 0.86f};
    Paint(cv, Box(p, 4, 4, 1, a * 57.3f + 45), Xform{}, Light(Brighten(c, 0.5f), fade, 2));
  }
  std::vector<Vec2> star;
  for (int i = 0; i < 5; ++i) {
    float a = -kPi / 2 + i * 4 * kPi / 5 - t * 1.5f;
    star.push_back({m.x + std::cos(a) * R * 0.7f, m.y + std::sin(a) * R * 0.7f});
  }
  for (int i = 0; i < 5; ++i) Paint(cv, Capsule(star[i], star[(i + 1) % 5], 1.3f, 1.3f), Xform{}, Light(c, 0.8f * fade));
  return cv;
}

// A wave of force rolling along the ground (Torvald's blow), 2 units tall.
Canvas GroundWave(Color c, float t) {
  Canvas cv(112, 128);
  float p = std::sin(t * 2 * kPi);
  Shape s;
  s.prims = {Ellipse({64, 80}, 34, 46 + 3 * p), Cut(Ellipse({44, 84}, 34, 44)), Clip(Box({56, 64}, 56, 56))};
  Glow(cv, {70, 90}, 40, c, 0.35f);
  Paint(cv, s, Xform{}, Solid(c));
  Paint(cv, s, Xform{}, Light(Brighten(c, 0.2f), 0.5f, 5));
  Rng rng(3 + static_cast<uint32_t>(t * 4));
  for (int i = 0; i < 4; ++i) Puff(cv, {rng.Range(30, 90), 116}, rng.Range(6, 10), 0.6f, Hex("#c8b48a"));
  return cv;
}

Canvas GreenWave(Color c, float t) {
  Canvas cv(80, 96);
  float p = std::sin(t * 2 * kPi);
  for (int k = 0; k < 3; ++k) {
    Shape s;
    float x = 56 - k * 14.0f;
    s.prims = {Ellipse({x, 48}, 14, 40 - k * 6 + p), Cut(Ellipse({x - 8, 48}, 14, 38 - k * 6))};
    if (k == 0) Paint(cv, s, Xform{}, Solid(c));
    Paint(cv, s, Xform{}, Light(Brighten(c, 0.2f), 0.9f - k * 0.25f, 4));
  }
  return cv;
}

void AddRays(Atlas& a, const Palette& pal) {
  Color blue = ResolveColor(pal, "blue"), purple = ResolveColor(pal, "purple"), gold = ResolveColor(pal, "yellow");
  // Pivot at the beam's start: the effect object sits at the hand and the ray reaches the
  // enemy's blow distance ahead.
  auto ray = [&](const char* tag, int frames, int length, int h, Color c, float wave, float thick) {
    const int w = length + 2 * static_cast<int>(kRayMargin);
    Once(a, tag, frames, 60, [=](float t) { return RayFrame(w, h, c, t, wave, thick); },
         {kRayMargin / static_cast<float>(w), 0.5f});
  };
  ray("Ray blue", 7, 168, 72, blue, 0, 12);
  ray("Ray purple", 7, 160, 80, purple, 5, 11);
  ray("Ray gold small", 7, 152, 56, gold, 0, 8);
  ray("Ray gold long", 9, 176, 88, gold, 2, 16);
  for (int i = 0; i < 4; ++i) a.Add("Husk beam body", EdgeFade(HuskBody(blue, i / 4.0f), 12, false), 50);
  Loop(a, "Husk beam head", 4, 50, [&](float t) { return HuskHead(blue, t); });
  Loop(a, "Husk beam muzzle", 4, 50, [&](float t) { return Muzzle(blue, t); });
}

void AddStrikes(Atlas& a) {
  Once(a, "Shadow claws", 8, 70, ShadowClaws, {0.5f, 0.55f});
  Once(a, "Stone leg", 9, 70, StoneLeg, {0.5f, 0.97f});
}

void AddShots(Atlas& a, const Palette& pal) {
  Color purple = ResolveColor(pal, "purple"), gold = ResolveColor(pal, "yellow"), green = ResolveColor(pal, "green");
  Color red = ResolveColor(pal, "red"), dark = Hex("#7a2aa8");
  // Shots are centred on their head, where they hit.
  const Vec2 orbHead{0.6f, 0.5f}, boltHead{0.7f, 0.5f};
  Loop(a, "Orb purple", 4, 60, [&](float t) { return OrbShot(48, purple, t); }, orbHead);
  Loop(a, "Orb purple big", 4, 60, [&](float t) { return OrbShot(72, Brighten(purple, 0.1f), t); }, orbHead);
  Loop(a, "Orb dark", 4, 60, [&](float t) { return OrbShot(64, dark, t); }, orbHead);
  Loop(a, "Bolt red", 4, 50, [&](float t) { return Bolt(red, t); }, boltHead);
  Loop(a, "Green bolt", 4, 50, [&](float t) { return Bolt(green, t); }, boltHead);
  Loop(a, "Crescent gold", 4, 60, [&](float t) { return Crescent(gold, t, 64, 96); });
  Loop(a, "Wave gold", 4, 70, [&](float t) { return GroundWave(gold, t); });
  Loop(a, "Disc gold", 6, 40, [&](float t) { return Disc(gold, t); });
  Loop(a, "Green wave", 4, 60, [&](float t) { return GreenWave(green, t); });
}

void AddCharges(Atlas& a, const Palette& pal) {
  Color purple = ResolveColor(pal, "purple"), green = ResolveColor(pal, "green"), dark = Hex("#7a2aa8");
  Once(a, "Ring purple charge", 5, 80, [&](float t) { return Charge(purple, t, 96, false); });
  Once(a, "Orb dark charge", 5, 80, [&](float t) { return Charge(dark, t, 96, false); });
  Once(a, "Green charge", 8, 70, [&](float t) { return Charge(green, t, 96, true); });
  Once(a, "Magic circle", 8, 70, [&](float t) { return MagicCircle(purple, t); });
}

}  // namespace

Atlas EnemySkillsAtlas(const ArtData& data) {
  Palette pal = data.NamedPalette("effects");
  Atlas atlas("effects_enemy");
  AddRays(atlas, pal);
  AddStrikes(atlas);
  AddShots(atlas, pal);
  AddCharges(atlas, pal);
  return atlas;
}

}  // namespace artgen
