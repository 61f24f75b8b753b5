/*
 * Draws themed ground tiles, platforms and props, plus a few pieces without a theme, and gathers
 * them in one atlas. TilesAtlas drives it: for each theme it loads a palette, passes it to the
 * drawing functions and adds the canvases they return under a theme prefix. Later paint lies over
 * earlier paint, and no state is kept between calls. Ground pieces are built from open-side flags;
 * shapes run past joined sides and patterns repeat every 64 pixels so that separate tiles meet.
 * Animated props depend on a phase t whose waves repeat after 1.
 */
#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

constexpr int kTile = 64;
// A name serves as palette suffix, sprite prefix and the string the drawing code compares. One
// without its own branch takes the else paths, such as the glow strip in Cap, so its palette then
// needs a glow colour.
const char* kThemes[] = {"grass", "temple", "lava"};

// True means the side is open, false that the ground goes on there. The piece table fills this
// struct by position, so the field order matters.
struct Edges {
  bool l, r, t, b;
};

// Body of a ground tile: a box that runs past every side joined to a
// neighbour, so outlines and shading only show on open sides.
Prim BodyBox(Edges e) {
  // With only the right side open, x runs from -12 to 62, giving centre 25 and half width 37; the
  // left outline falls outside the canvas.
  float x0 = e.l ? 2.0f : -12.0f, x1 = e.r ? 62.0f : 76.0f;
  float y0 = e.t ? 8.0f : -12.0f, y1 = e.b ? 60.0f : 76.0f;
  return Box({(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2, (y1 - y0) / 2, 7);
}

// Wavy bottom of the grass or stone cap; periodic every tile.
std::vector<Vec2> CapPoly(Edges e, float depth, float wave) {
  float x0 = e.l ? 0.5f : -12.0f, x1 = e.r ? 63.5f : 76.0f;
  std::vector<Vec2> pts{{x0, 4}, {x1, 4}};
  for (int i = 0; i <= 32; ++i) {
    float x = x1 - (x1 - x0) * i / 32.0f;
    // Wavelengths 32 and 16 both divide the 64-pixel tile, so the edge has the same height at x =
    // 0 and x = 64. The waves add at most 1.6 * wave, so grass at depth 18 stays above y = 22.
    float y = depth + wave * std::sin(x * 2 * kPi / 32.0f) + wave * 0.6f * std::sin(x * 2 * kPi / 16.0f + 1);
    pts.push_back({x, y});
  }
  return pts;
}

void Texture(Canvas& cv, const Palette& pal, const std::string& theme, Edges e) {
  Shape body;
  body.prims.push_back(BodyBox(e));
  Style st = StyleFor(ResolveColor(pal, "body"));
  st.line_w = 2.2f;
  st.shade_dist = 6;
  st.noise_amt = 0.22f, st.noise_scale = 5, st.noise_period = kTile;
  Paint(cv, body, Xform{}, st);
  Color deco = ResolveColor(pal, "body2");
  if (theme == "temple") {  // brick joints, periodic within the tile
    Style j = FlatStyle(deco);
    Prim inside = BodyBox(e);
    // Shrinking the clip box keeps the joints clear of the outline on open sides; on joined sides
    // it still ends outside the canvas, so they reach the border.
    inside.ra -= 2.5f, inside.rb -= 2.5f;
    for (int row = 0; row < 2; ++row) {
      float y = 32.0f * row + 31;
      // The upright joints are half a tile apart: x = 16 for y -1 to 31, x = 48 for y 31 to 63.
      // This staggers the bricks, also down a column of tiles.
      float x = row == 0 ? 16.0f : 48.0f;
      Shape joints;
      joints.prims = {Box({32, y}, 40, 0.9f), Box({x, y - 16}, 0.9f, 16), Clip(inside)};
      Paint(cv, joints, Xform{}, j);
    }
  } else {
    Rng rng(theme == "lava" ? 5u : 3u);
    for (int i = 0; i < 5; ++i) {
      // Centres stay 12 pixels from the sides and radii reach at most 6, so no stone is cut by a
      // border. Under a cap they start at y = 30, below its edge at about 22.
      Vec2 c{rng.Range(12, 52), rng.Range(e.t ? 30.0f : 12.0f, 52)};
      Style s = StyleFor(ResolveColor(pal, "stone"));
      s.line_w = 1.2f;
      Paint(cv, Ellipse(c, rng.Range(3, 6), rng.Range(2, 4), rng.Range(-20, 20)), Xform{}, s);
    }
  }
  if (theme == "lava") {  // glowing cracks
    Style g = FlatStyle(ResolveColor(pal, "glow"));
    g.additive = true;
    g.glow = ResolveColor(pal, "glow");
    g.glow_r = 2;
    Paint(cv, Capsule({18, 20}, {30, 40}, 0.9f, 0.6f), Xform{}, g);
    Paint(cv, Capsule({30, 40}, {46, 46}, 0.7f, 0.5f), Xform{}, g);
  }
}

void Cap(Canvas& cv, const Palette& pal, const std::string& theme, Edges e) {
  Shape cap;
  cap.prims.push_back(Poly(CapPoly(e, theme == "temple" ? 16.0f : 18.0f, theme == "temple" ? 0.0f : 2.5f), 0));
  cap.prims.push_back(Clip(Box({32, 12}, e.l && e.r ? 31.5f : (e.l || e.r ? 40.0f : 44.0f), 12, 5)));
  // With one open side the clip box moves off centre: 0.5 to 79.5 for left, -15.5 to 63.5 for
  // right, so just the open end is cut. back() must still be the clip here, so push no prim after
  // it.
  if (e.l && !e.r) cap.prims.back() = Clip(Box({40, 12}, 39.5f, 12, 5));
  if (e.r && !e.l) cap.prims.back() = Clip(Box({24, 12}, 39.5f, 12, 5));
  Style st = StyleFor(ResolveColor(pal, "cap"));
  st.gradient = true;
  st.fill = ResolveColor(pal, "cap_hi");
  st.fill2 = ResolveColor(pal, "cap");
  st.line_w = 2.2f;
  st.noise_amt = 0.12f, st.noise_period = kTile;
  Paint(cv, cap, Xform{}, st);
  if (theme == "grass") {  // blades along the top
    Style b = StyleFor(ResolveColor(pal, "cap_hi"));
    b.line = Outline(ResolveColor(pal, "cap"));
    b.line_w = 1.0f;
    b.shaded = false;
    for (int i = 0; i < 8; ++i) {
      // Eight blades 8 pixels apart fill 64 pixels, so the row goes on evenly in the next tile
      // (60, then 64 + 4). An open side drops its end blade, at 4 or 60.
      float x = 4.0f + i * 8.0f;
      if ((e.l && x < 6) || (e.r && x > 58)) continue;
      Paint(cv, Poly({{x - 3.5f, 6}, {x + 2.5f, 6}, {x + 1.5f, 0.5f + (i % 3)}}), Xform{}, b);
    }
  } else if (theme == "temple") {
    Style trim = StyleFor(ResolveColor(pal, "accent"));
    trim.line_w = 1.2f;
    float x0 = e.l ? 3.0f : -8.0f, x1 = e.r ? 61.0f : 72.0f;
    Paint(cv, Box({(x0 + x1) / 2, 19}, (x1 - x0) / 2, 1.6f, 1), Xform{}, trim);
  } else {
    Style g = FlatStyle(ResolveColor(pal, "glow"));
    g.additive = true, g.opacity = 0.6f;
    float x0 = e.l ? 4.0f : -8.0f, x1 = e.r ? 60.0f : 72.0f;
    Paint(cv, Box({(x0 + x1) / 2, 5}, (x1 - x0) / 2, 0.9f), Xform{}, g);
  }
}

Canvas GroundTile(const Palette& pal, const std::string& theme, Edges e) {
  Canvas cv(kTile, kTile);
  Texture(cv, pal, theme, e);
  // The cap starts at y = 4 and has to cover the body's top edge at y = 8, so it is painted
  // second.
  if (e.t) Cap(cv, pal, theme, e);
  return cv;
}

Canvas Platform(const Palette& pal, const std::string& theme, bool l, bool r) {
  Canvas cv(kTile, kTile);
  float x0 = l ? 3.0f : -10.0f, x1 = r ? 61.0f : 74.0f;
  Style st = StyleFor(ResolveColor(pal, "plank"));
  st.line_w = 2.0f;
  st.noise_amt = 0.15f, st.noise_scale = 4, st.noise_period = kTile;
  Paint(cv, Box({(x0 + x1) / 2, 13}, (x1 - x0) / 2, 9, 4), Xform{}, st);
  Style line = FlatStyle(ResolveColor(pal, "plank2"));
  Paint(cv, Box({32, 13}, (x1 - x0) / 2 - 3, 0.7f), Xform{}, line);
  Style nail = StyleFor(ResolveColor(pal, "nail"));
  nail.line_w = 1;
  for (float x : {16.0f, 48.0f})
    if ((!l || x > 8) && (!r || x < 56)) Paint(cv, Circle({x, 8}, 1.6f), Xform{}, nail);
  if (theme != "temple") {  // support brackets under the planks
    Style br = StyleFor(ResolveColor(pal, "plank2"));
    br.line_w = 1.6f;
    Paint(cv, Poly({{22, 21}, {42, 21}, {34, 30}, {30, 30}}, 1), Xform{}, br);
  }
  return cv;
}

Canvas Rock(const Palette& pal, int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  Rng rng(seed);
  Shape s;
  s.blend = 4;
  for (int i = 0; i < 4; ++i)
    s.prims.push_back(Ellipse({w * rng.Range(0.3f, 0.7f), h * rng.Range(0.55f, 0.7f)}, w * rng.Range(0.18f, 0.3f),
                              h * rng.Range(0.25f, 0.35f)));
  // The clip box ends at h - 2 and cuts the rock flat: at h = 32 an ellipse may reach 22.4 + 11.2
  // = 33.6, but the rock stops at 30, which leaves room for the outline.
  s.prims.push_back(Clip(Box({w / 2.0f, h / 2.0f - 2}, w / 2.0f, h / 2.0f)));
  Style st = StyleFor(ResolveColor(pal, "rock"));
  st.shade_dist = h * 0.18f;
  st.line_w = 2;
  st.noise_amt = 0.15f;
  Paint(cv, s, Xform{}, st);
  return cv;
}

Canvas Bush(const Palette& pal, int w, int h) {
  Canvas cv(w, h);
  Shape s;
  s.blend = 5;
  s.prims = {Circle({w * 0.3f, h * 0.62f}, h * 0.3f), Circle({w * 0.52f, h * 0.45f}, h * 0.36f),
             Circle({w * 0.72f, h * 0.6f}, h * 0.3f), Box({w * 0.5f, h * 0.82f}, w * 0.36f, h * 0.12f, 3)};
  Style st = StyleFor(ResolveColor(pal, "leaf"));
  st.gradient = true;
  st.fill = ResolveColor(pal, "leaf_hi");
  st.fill2 = ResolveColor(pal, "leaf");
  st.shade_dist = 7;
  st.line_w = 2;
  Paint(cv, s, Xform{}, st);
  Style f = StyleFor(ResolveColor(pal, "flower"));
  f.line_w = 1;
  for (Vec2 p : {Vec2{w * 0.35f, h * 0.45f}, Vec2{w * 0.62f, h * 0.35f}, Vec2{w * 0.7f, h * 0.62f}})
    Paint(cv, Circle(p, 2.2f), Xform{}, f);
  return cv;
}

void Flames(Canvas& cv, Vec2 base, float w, float h, float t, uint32_t seed) {
  Rng rng(seed);
  Color outer = Hex("#ff5a1a"), mid = Hex("#ffb020"), core = Hex("#fff2a0");
  Glow(cv, {base.x, base.y - h * 0.4f}, h * 0.6f, outer, 0.35f);
  for (int layer = 0; layer < 3; ++layer) {
    Color col = layer == 0 ? outer : (layer == 1 ? mid : core);
    float k = 1.0f - layer * 0.28f;
    for (int i = 0; i < 3; ++i) {
      // The generator is seeded afresh in each call, so a tongue has the same phase in all frames
      // and only t moves it. Draws that depended on t would make the flames jump.
      float ph = rng.Next();
      float flick = std::sin(2 * kPi * (t + ph));
      float x = base.x + (i - 1) * w * 0.28f * k;
      // The middle tongue is the tallest, and flick swings each between 70 and 100 percent of its
      // height. For the torch (h = 28) the middle core tongue, with k = 0.44, moves between about
      // 8.6 and 12.3 pixels.
      float hh = h * k * (i == 1 ? 1.0f : 0.72f) * (0.85f + 0.15f * flick);
      Style st = StyleFor(col);
      st.line = Outline(outer);
      st.outline = layer == 0;
      st.line_w = 1.6f;
      st.shaded = false;
      Paint(cv, FlameTongue({x, base.y}, w * 0.26f * k, hh, flick * w * 0.12f), Xform{}, st);
    }
  }
}

Canvas CampFire(float t) {
  Canvas cv(96, 96);
  Style log = StyleFor(Hex("#7a4a2a"));
  log.line_w = 2;
  Paint(cv, Capsule({22, 84}, {72, 74}, 5, 5), Xform{}, log);
  Paint(cv, Capsule({24, 74}, {74, 84}, 5, 5), Xform{}, log);
  Style stone = StyleFor(Hex("#9a948c"));
  for (float x : {14.0f, 30.0f, 48.0f, 66.0f, 82.0f}) Paint(cv, Ellipse({x, 88}, 7, 5), Xform{}, stone);
  Flames(cv, {48, 80}, 40, 56 + 6 * std::sin(t * 2 * kPi), t, 9);
  Sparks(cv, {48, 40}, 30, t, Hex("#ffd040"), 4, 5);
  return cv;
}

Canvas Torch(float t) {
  Canvas cv(32, 96);
  Style pole = StyleFor(Hex("#6a4a2a"));
  pole.line_w = 1.8f;
  Paint(cv, Capsule({16, 40}, {16, 92}, 3, 2.5f), Xform{}, pole);
  Style cup = StyleFor(Hex("#a8a098"));
  Paint(cv, Poly({{7, 34}, {25, 34}, {21, 44}, {11, 44}}, 1), Xform{}, cup);
  Flames(cv, {16, 36}, 18, 28, t, 13);
  return cv;
}

Canvas SavePoint(const Palette& pal, bool active, float t) {
  Canvas cv(64, 160);
  Style stone = StyleFor(ResolveColor(pal, "stone"));
  stone.line_w = 2;
  stone.noise_amt = 0.1f;
  Paint(cv, Box({32, 150}, 24, 8, 3), Xform{}, stone);
  Paint(cv, Box({32, 96}, 14, 50, 3), Xform{}, stone);
  Paint(cv, Box({32, 48}, 20, 6, 3), Xform{}, stone);
  Style rune = FlatStyle(active ? Hex("#6af0ff") : Hex("#6a7080"));
  for (int i = 0; i < 3; ++i) Paint(cv, Box({32, 80.0f + i * 18}, 6, 1.4f), Xform{}, rune);
  // Without active, t has no effect, so one picture is enough. When active, the gem's lower tip
  // sinks to y = 45 and laps over the stone top at 42, so the gem is painted last.
  float bob = active ? 3 * std::sin(t * 2 * kPi) : 0;
  if (active) Glow(cv, {32, 26 + bob}, 18, Hex("#4ad8ff"), 0.6f);
  Style gem = StyleFor(active ? Hex("#5ae8ff") : Hex("#7a8494"));
  gem.light_amt = 1;
  Paint(cv, Poly({{32, 8 + bob}, {44, 26 + bob}, {32, 42 + bob}, {20, 26 + bob}}, 1), Xform{}, gem);
  return cv;
}

Canvas Pedestal(const Palette& pal) {
  Canvas cv(96, 96);
  Style st = StyleFor(ResolveColor(pal, "stone"));
  st.line_w = 2;
  st.noise_amt = 0.1f;
  Paint(cv, Box({48, 88}, 34, 6, 3), Xform{}, st);
  Paint(cv, Box({48, 66}, 20, 18, 3), Xform{}, st);
  Paint(cv, Box({48, 46}, 30, 5, 3), Xform{}, st);
  Style trim = StyleFor(Hex("#e8b830"));
  trim.line_w = 1.2f;
  Paint(cv, Box({48, 66}, 20, 2, 1), Xform{}, trim);
  Glow(cv, {48, 30}, 18, Hex("#fff0a0"), 0.5f);
  return cv;
}

Canvas Boulder() {
  Canvas cv(96, 96);
  Shape s;
  s.blend = 6;
  // Both small circles lie just inside the big one (17.2 + 22 = 39.2 against 40), so they barely
  // change the outline; moving them outward would give the boulder bumps.
  s.prims = {Circle({48, 48}, 40), Circle({34, 38}, 22), Circle({60, 58}, 24)};
  Style st = StyleFor(Hex("#9a8e80"));
  st.shade_dist = 14;
  st.line_w = 2.4f;
  st.noise_amt = 0.2f, st.noise_scale = 7;
  Paint(cv, s, Xform{}, st);
  Style crack = FlatStyle(Hex("#6a6058"));
  Paint(cv, Capsule({30, 30}, {44, 50}, 1.2f, 0.8f), Xform{}, crack);
  Paint(cv, Capsule({60, 36}, {66, 56}, 1.2f, 0.8f), Xform{}, crack);
  return cv;
}

Canvas Spikes() {
  Canvas cv(64, 32);
  Style st = StyleFor(Hex("#c8ccd4"));
  st.line_w = 1.6f;
  st.light_amt = 1;
  for (int i = 0; i < 4; ++i) {
    float x = 8.0f + i * 16;
    Paint(cv, Poly({{x - 7, 30}, {x, 3}, {x + 7, 30}}, 0.5f), Xform{}, st);
  }
  Style base = StyleFor(Hex("#5a5e68"));
  Paint(cv, Box({32, 29}, 31, 3, 1), Xform{}, base);
  return cv;
}

Canvas LavaSurface(float t) {
  Canvas cv(kTile, kTile);
  Style st = FlatStyle(Hex("#ff6a1a"));
  st.gradient = true;
  st.fill = Hex("#ffd040"), st.fill2 = Hex("#d8300a");
  st.noise_amt = 0.25f, st.noise_scale = 8, st.noise_period = kTile;
  std::vector<Vec2> pts{{-2, 66}, {66, 66}};
  for (int i = 0; i <= 16; ++i) {
    float x = 66.0f - 68.0f * i / 16;
    // One wave spans 64 pixels, so the heights at x = 0 and x = 64 agree at any t. Raising t by
    // 0.25 moves the crests 16 pixels left.
    pts.push_back({x, 10 + 3 * std::sin((x / 64.0f + t) * 2 * kPi)});
  }
  Paint(cv, Poly(pts), Xform{}, st);
  Style bub = StyleFor(Hex("#ffe070"));
  bub.line_w = 1;
  float by = 40 - 28 * t;
  Paint(cv, Circle({20, by}, 3 * (1 - t) + 1), Xform{}, bub);
  return cv;
}

}  // namespace

Atlas TilesAtlas(const ArtData& data) {
  Atlas atlas("tiles");
  struct Piece {
    const char* name;
    Edges e;
  };
  const Piece pieces[] = {
      {"top_left", {true, false, true, false}},     {"top", {false, false, true, false}},
      {"top_right", {false, true, true, false}},    {"left", {true, false, false, false}},
      {"middle", {false, false, false, false}},     {"right", {false, true, false, false}},
      {"bottom_left", {true, false, false, true}},  {"bottom", {false, false, false, true}},
      {"bottom_right", {false, true, false, true}}, {"top_single", {true, true, true, false}},
      {"single", {true, true, false, false}},  // a column under a top piece
  };
  for (const char* theme : kThemes) {
    Palette pal = data.NamedPalette(std::string("theme_") + theme);
    std::string t = theme;
    for (const Piece& p : pieces) atlas.Add(t + "_" + p.name, GroundTile(pal, t, p.e), 100);
    atlas.Add(t + "_platform_left", Platform(pal, t, true, false), 100);
    atlas.Add(t + "_platform_mid", Platform(pal, t, false, false), 100);
    atlas.Add(t + "_platform_right", Platform(pal, t, false, true), 100);
    atlas.Add(t + "_platform_single", Platform(pal, t, true, true), 100);
    atlas.Add(t + "_rock_small", Rock(pal, 48, 32, 1), 100);
    atlas.Add(t + "_rock_big", Rock(pal, 96, 64, 2), 100);
    atlas.Add(t + "_bush", Bush(pal, 96, 64), 100);
    atlas.Add(t + "_save_point", SavePoint(pal, false, 0), 100);
    // The frames share one name and are told apart by call order. Phases stop at 3/4 because t = 1
    // would repeat the picture of t = 0.
    for (int f = 0; f < 4; ++f) atlas.Add(t + "_save_point_active", SavePoint(pal, true, f / 4.0f), 120);
    atlas.Add(t + "_pedestal", Pedestal(pal), 100);
  }
  for (int f = 0; f < 6; ++f) atlas.Add("Fire", CampFire(f / 6.0f), 90);
  for (int f = 0; f < 4; ++f) atlas.Add("Torch", Torch(f / 4.0f), 100);
  for (int f = 0; f < 4; ++f) atlas.Add("Lava", LavaSurface(f / 4.0f), 150);
  atlas.Add("Boulder", Boulder(), 100);
  atlas.Add("Spikes", Spikes(), 100);
  return atlas;
}

}  // namespace artgen
