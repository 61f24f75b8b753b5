/*
 * Draws the buttons, touch controls, bars, icons and panels of the interface and packs them into
 * one atlas. UiAtlas takes base colours from the ui palette and passes them to functions that each
 * create a canvas, paint it from back to front and return it. Face, Shine and Glyph are shared
 * layers, applied in that order. Several widgets put more than one state under a single name, so
 * the order of the Add calls is what tells the states apart.
 */
#include "fx.hpp"
#include "generators.hpp"
#include "ui_icons.hpp"

namespace artgen {

namespace {

Color C(const Palette& p, const char* k) { return ResolveColor(p, k); }

// Glossy face: gradient fill, thick outline, a soft shine across the top.
void Face(Canvas& cv, const Shape& s, Color base, bool pressed, float line = 3.0f) {
  // Pressing dims the face: the top is brightened by 0.05 instead of 0.3, the bottom scaled to 0.7
  // instead of 0.85. The shine is not painted here; callers follow up with Shine.
  Color top = Brighten(base, pressed ? 0.05f : 0.3f), bottom = Scale(base, pressed ? 0.7f : 0.85f);
  Style st = StyleFor(base);
  st.gradient = true;
  st.fill = top, st.fill2 = bottom;
  st.line_w = line;
  st.line = Outline(base);
  st.shade_dist = 5;
  st.light_amt = 0.4f;
  Paint(cv, s, Xform{}, st);
}

void Shine(Canvas& cv, Bounds b, float alpha) {
  Style s = FlatStyle({1, 1, 1, 1});
  s.opacity = alpha;
  // The ellipse covers 14 to 42 percent of the height of b, so b must already include any pressed
  // shift. For a level button, b from y 10 to 90 puts it between 21.2 and 43.6.
  Paint(cv, Ellipse({(b.x0 + b.x1) / 2, b.y0 + (b.y1 - b.y0) * 0.28f}, (b.x1 - b.x0) * 0.36f, (b.y1 - b.y0) * 0.14f), Xform{}, s);
}

void Glyph(Canvas& cv, const std::string& icon, Vec2 c, float s, Color col, Color line) {
  Shape g = IconShape(icon, s);
  Style st = StyleFor(col);
  st.line = line;
  st.line_w = 2.4f;
  st.shade_dist = 2;
  // The shape is laid out around the origin and moved to c here, so c has to include any pressed
  // shift as well.
  Paint(cv, g, Xform::Translate(c), st);
}

Canvas RoundButton(const std::string& icon, Color base, bool pressed, int size = 96) {
  Canvas cv(size, size);
  // At size 96 the released face is centred at y = 46 with its dark rim 5 lower, at 51. Pressed,
  // cy is 48 and dy is 3, so the face lands at 51, just where the rim was. Change these offsets
  // together.
  float r = size * 0.42f, cx = size / 2.0f, cy = size / 2.0f - (pressed ? 0 : 2);
  float dy = pressed ? 3.0f : 0.0f;
  if (!pressed) {
    Style sh = FlatStyle(Scale(base, 0.45f));
    sh.outline = true, sh.line_w = 3, sh.line = Outline(base);
    Paint(cv, Circle({cx, cy + 5}, r), Xform{}, sh);
  }
  Shape s;
  s.prims = {Circle({cx, cy + dy}, r)};
  Face(cv, s, base, pressed);
  Bounds b{cx - r, cy + dy - r, cx + r, cy + dy + r};
  Shine(cv, b, pressed ? 0.15f : 0.35f);
  if (!icon.empty()) Glyph(cv, icon, {cx, cy + dy + 1}, r * 0.62f, {1, 1, 1, 1}, Outline(base));
  return cv;
}

Canvas RectButton(Color base, bool pressed, int w = 240, int h = 88) {
  Canvas cv(w, h);
  float dy = pressed ? 4.0f : 0.0f;
  // The margins leave room for outline and shift. At h = 88 the half height is 36: the released
  // face spans y 4 to 76 over a rim from 9 to 81, and the pressed face spans 8 to 80.
  float hw = w / 2.0f - 4, hh = h / 2.0f - 8;
  if (!pressed) {
    Style sh = FlatStyle(Scale(base, 0.45f));
    sh.outline = true, sh.line_w = 3, sh.line = Outline(base);
    Paint(cv, Box({w / 2.0f, h / 2.0f + 1}, hw, hh, 20), Xform{}, sh);
  }
  Shape s;
  s.prims = {Box({w / 2.0f, h / 2.0f - 4 + dy}, hw, hh, 20)};
  Face(cv, s, base, pressed);
  Shine(cv, {8, h / 2.0f - 4 - hh + dy, w - 8.0f, h / 2.0f - 4 + hh + dy}, pressed ? 0.12f : 0.28f);
  return cv;
}

Canvas Control(const std::string& icon, Color base, bool pressed) {
  Canvas cv(112, 112);
  // Pressing does not move this control: the ring shrinks by 2 while glow and fill get brighter,
  // and the icon stays centred. The inner disc keeps 9 pixels from the ring's edge in both states.
  float r = pressed ? 46.0f : 48.0f;
  Glow(cv, {56, 56}, 50, base, pressed ? 0.5f : 0.15f);
  Style ring = FlatStyle(WithAlpha(Scale(base, 0.35f), 0.55f));
  ring.outline = true, ring.line_w = 3, ring.line = Brighten(base, 0.5f);
  Paint(cv, Circle({56, 56}, r), Xform{}, ring);
  Shape inner;
  inner.prims = {Circle({56, 56}, r - 9)};
  Style st = StyleFor(base);
  st.gradient = true;
  st.fill = Brighten(base, pressed ? 0.5f : 0.25f), st.fill2 = Scale(base, 0.8f);
  st.opacity = 0.92f;
  st.line_w = 2.5f;
  Paint(cv, inner, Xform{}, st);
  Glyph(cv, icon, {56, 56}, 24, {1, 1, 1, 1}, Outline(base));
  return cv;
}

Canvas Joystick(bool knob) {
  int size = knob ? 96 : 192;
  Canvas cv(size, size);
  float c = size / 2.0f;
  if (!knob) {
    Style base = FlatStyle(WithAlpha(Hex("#1a2238"), 0.45f));
    base.outline = true, base.line_w = 4, base.line = WithAlpha(Hex("#cfe0ff"), 0.8f);
    Paint(cv, Circle({c, c}, c - 6), Xform{}, base);
    Style mark = FlatStyle(WithAlpha(Hex("#cfe0ff"), 0.7f));
    for (int i = 0; i < 4; ++i) {
      float a = i * kPi / 2;
      Vec2 d{std::cos(a), std::sin(a)};
      // d points outward and side is square to it. For i = 0 the tip is (176, 96) and the base
      // corners are (164, 106) and (164, 86). As y grows downward, the arrows come out right,
      // down, left and up.
      Vec2 tip = Vec2{c, c} + d * (c - 16), side{-d.y, d.x};
      Paint(cv, Poly({tip, tip - d * 12 + side * 10, tip - d * 12 - side * 10}, 1), Xform{}, mark);
    }
  } else {
    Shape s;
    s.prims = {Circle({c, c}, c - 6)};
    Face(cv, s, Hex("#5a78d8"), false);
    Shine(cv, {6, 6, size - 6.0f, size - 6.0f}, 0.35f);
  }
  return cv;
}

Canvas Bar(const std::string& kind, const Palette& p) {
  int w = 400, h = 40;
  Canvas cv(w, h);
  // Frame and fills share a 400 x 40 canvas, so a fill laid over the frame at the same place sits
  // inside it: x 6 to 394 within 3 to 397. The frame has fixed colours and returns before the
  // palette lookup.
  if (kind == "frame") {
    Style st = FlatStyle(WithAlpha(Hex("#1a1420"), 0.75f));
    st.outline = true, st.line_w = 3.5f, st.line = Hex("#f2e6c8");
    Paint(cv, Box({w / 2.0f, h / 2.0f}, w / 2.0f - 3, h / 2.0f - 3, 12), Xform{}, st);
    return cv;
  }
  Color col = C(p, kind == "health" ? "health" : (kind == "power_blue" ? "power_blue" : "power_yellow"));
  Shape s;
  s.prims = {Box({w / 2.0f, h / 2.0f}, w / 2.0f - 6, h / 2.0f - 7, 8)};
  Style st = FlatStyle(col);
  st.gradient = true;
  st.fill = Brighten(col, 0.35f), st.fill2 = Scale(col, 0.75f);
  Paint(cv, s, Xform{}, st);
  Style shine = FlatStyle({1, 1, 1, 1});
  shine.opacity = 0.35f;
  Paint(cv, Box({w / 2.0f, 13}, w / 2.0f - 14, 2.5f, 2), Xform{}, shine);
  return cv;
}

Canvas Gem(Color col, int size = 48) {
  Canvas cv(size, size);
  float c = size / 2.0f, r = size * 0.4f;
  Glow(cv, {c, c}, r, col, 0.35f);
  std::vector<Vec2> pts{{c - r * 0.55f, c - r * 0.7f}, {c + r * 0.55f, c - r * 0.7f}, {c + r, c - r * 0.15f},
                        {c, c + r}, {c - r, c - r * 0.15f}};
  Style st = StyleFor(col);
  st.line_w = 2.2f;
  st.shade_dist = 6;
  st.light_amt = 1;
  Paint(cv, Poly(pts, 1), Xform{}, st);
  Style facet = FlatStyle(Brighten(col, 0.5f));
  facet.opacity = 0.8f;
  Paint(cv, Poly({{c - r * 0.5f, c - r * 0.62f}, {c + r * 0.1f, c - r * 0.62f}, {c - r * 0.15f, c - r * 0.15f},
                  {c - r * 0.8f, c - r * 0.15f}}), Xform{}, facet);
  Style spark = FlatStyle({1, 1, 1, 1});
  Paint(cv, StarShape({c + r * 0.45f, c - r * 0.45f}, r * 0.25f, 0.3f), Xform{}, spark);
  return cv;
}

Canvas Coin(float t) {
  Canvas cv(48, 48);
  // The half width runs 20, 17.7, 11.5, 3, 11.5, 17.7 over six frames. With fabs both sides look
  // alike, so half a turn closes the loop; the added 3 keeps the coin visible edge-on.
  float w = std::fabs(std::cos(t * kPi)) * 17 + 3;
  Style rim = StyleFor(Hex("#d8961a"));
  rim.line_w = 2.2f;
  Paint(cv, Ellipse({24, 24}, w, 19), Xform{}, rim);
  Style face = StyleFor(Hex("#ffd23a"));
  face.outline = false;
  // Edge-on, w - 3.5 is -0.5, so max holds the inner disc at 1.
  Paint(cv, Ellipse({24, 24}, std::max(1.0f, w - 3.5f), 15.5f), Xform{}, face);
  if (w > 9) {
    Style mark = FlatStyle(Hex("#e8a81a"));
    Paint(cv, StarShape({24, 24}, std::min(9.0f, w * 0.5f), 0.45f), Xform{}, mark);
  }
  return cv;
}

Canvas StarIcon(bool filled, int size = 64) {
  Canvas cv(size, size);
  float c = size / 2.0f;
  Style st = StyleFor(filled ? Hex("#ffd23a") : Hex("#6a6478"));
  st.line_w = 3;
  st.shade_dist = 5;
  if (filled) Glow(cv, {c, c}, c * 0.8f, Hex("#fff0a0"), 0.35f);
  Paint(cv, StarShape({c, c + 2}, c * 0.85f), Xform{}, st);
  if (filled) {
    Style s = FlatStyle({1, 1, 1, 1});
    s.opacity = 0.5f;
    Paint(cv, Ellipse({c - c * 0.15f, c - c * 0.15f}, c * 0.18f, c * 0.1f, 30), Xform{}, s);
  }
  return cv;
}

Canvas Heart(int size = 64) {
  Canvas cv(size, size);
  Style st = StyleFor(Hex("#f23a4a"));
  st.line_w = 3;
  st.shade_dist = 6;
  Paint(cv, HeartShape({size / 2.0f, size / 2.0f + 2}, size * 0.42f), Xform{}, st);
  Style s = FlatStyle({1, 1, 1, 1});
  s.opacity = 0.55f;
  Paint(cv, Ellipse({size * 0.34f, size * 0.36f}, size * 0.08f, size * 0.05f, 30), Xform{}, s);
  return cv;
}

Canvas Lock(int size = 64) {
  Canvas cv(size, size);
  Style st = StyleFor(Hex("#c8ccd8"));
  st.line_w = 3;
  Paint(cv, IconShape("lock", size * 0.45f), Xform::Translate({size / 2.0f, size / 2.0f}), st);
  return cv;
}

Canvas Panel(Color fill, Color border, int size = 192) {
  Canvas cv(size, size);
  Style st = StyleFor(fill);
  st.gradient = true;
  st.fill = Brighten(fill, 0.12f), st.fill2 = fill;
  st.line = border;
  st.line_w = 5;
  st.shaded = false;
  Paint(cv, Box({size / 2.0f, size / 2.0f}, size / 2.0f - 4, size / 2.0f - 4, 28), Xform{}, st);
  Style inner = FlatStyle(WithAlpha(Brighten(border, 0.3f), 0.6f));
  Shape ring;
  ring.prims = {Box({size / 2.0f, size / 2.0f}, size / 2.0f - 12, size / 2.0f - 12, 20),
                Cut(Box({size / 2.0f, size / 2.0f}, size / 2.0f - 14, size / 2.0f - 14, 18))};
  Paint(cv, ring, Xform{}, inner);
  return cv;
}

Canvas LevelButton(int state) {  // 0 current, 1 locked, 2..4 cleared with 1..3 stars
  Canvas cv(112, 112);
  Color base = state == 1 ? Hex("#6a6a7a") : (state == 0 ? Hex("#3aa0f0") : Hex("#f0a020"));
  Shape s;
  s.prims = {Box({56, 50}, 44, 40, 16)};
  Face(cv, s, base, false);
  Shine(cv, {12, 10, 100, 90}, 0.3f);
  if (state == 1) {
    Style st = StyleFor(Hex("#d8dce6"));
    st.line_w = 2.5f;
    Paint(cv, IconShape("lock", 22), Xform::Translate({56, 48}), st);
  }
  if (state == 0) Glow(cv, {56, 50}, 44, Hex("#aef0ff"), 0.25f);
  for (int i = 0; i < 3; ++i) {
    // State 2 lights i = 0, state 3 also i = 1, and state 4 all three; unlit stars still show in
    // grey. States 0 and 1 paint no stars.
    bool lit = state >= 2 && i < state - 1;
    Style st = StyleFor(lit ? Hex("#ffd23a") : Hex("#4a4658"));
    st.line_w = 2;
    float x = 32.0f + i * 24, y = i == 1 ? 96.0f : 92.0f;
    if (state >= 2) Paint(cv, StarShape({x, y}, i == 1 ? 12.0f : 10.0f), Xform{}, st);
  }
  return cv;
}

Canvas PageDot(bool shown) {
  Canvas cv(32, 32);
  Style st = StyleFor(shown ? Hex("#ffd23a") : Hex("#8a8aa0"));
  st.line_w = 2.5f;
  Paint(cv, Circle({16, 16}, shown ? 11.0f : 8.0f), Xform{}, st);
  return cv;
}

}  // namespace

Atlas UiAtlas(const ArtData& data) {
  Palette p = data.NamedPalette("ui");
  Atlas atlas("ui");
  const char* round_icons[] = {"pause", "settings", "home", "replay", "next", "play", "store", "share",
                               "star", "close", "sound_on", "sound_off", "music"};
  for (const char* icon : round_icons) {
    // The icon name gives the colour key, the sprite name and the shape, so a new entry needs its
    // own btn_ colour. The temporary string lives until the end of the statement, which keeps
    // c_str() valid during the call.
    Color base = C(p, (std::string("btn_") + icon).c_str());
    for (int pressed = 0; pressed < 2; ++pressed)
      atlas.Add(std::string("btn_") + icon, RoundButton(icon, base, pressed == 1), 100);
  }
  for (int pressed = 0; pressed < 2; ++pressed) atlas.Add("btn_round", RoundButton("", C(p, "btn_blue"), pressed == 1), 100);
  for (const char* col : {"green", "yellow", "blue", "red", "grey"})
    for (int pressed = 0; pressed < 2; ++pressed)
      atlas.Add(std::string("btn_rect_") + col, RectButton(C(p, (std::string("btn_") + col).c_str()), pressed == 1), 100);
  for (const char* dir : {"left", "right"}) {
    atlas.Add(std::string("btn_arrow_") + dir, RoundButton(std::string("arrow_") + dir, C(p, "btn_green"), false, 80), 100);
    // The second picture is a grey variant, not a pressed one as in the loops above.
    atlas.Add(std::string("btn_arrow_") + dir, RoundButton(std::string("arrow_") + dir, C(p, "btn_grey"), false, 80), 100);
  }
  atlas.Add("joystick_base", Joystick(false), 100);
  atlas.Add("joystick_knob", Joystick(true), 100);
  struct Ctl {
    const char* name;
    const char* icon;
  };
  for (Ctl c : {Ctl{"J", "punch"}, Ctl{"K", "wave"}, Ctl{"L", "burst"}, Ctl{"I", "flame"}, Ctl{"U", "shield"},
                Ctl{"jump", "jump"}}) {
    // name picks the colour and the sprite, icon the shape, so a control can get another drawing
    // without renaming its sprite.
    Color col = C(p, (std::string("ctl_") + c.name).c_str());
    for (int pressed = 0; pressed < 2; ++pressed)
      atlas.Add(std::string("button_") + c.name, Control(c.icon, col, pressed == 1), 100);
  }
  for (const char* b : {"frame", "health", "power_blue", "power_yellow"}) atlas.Add(std::string("bar_") + b, Bar(b, p), 100);
  atlas.Add("heart", Heart(), 100);
  const char* gems[] = {"gem_red", "gem_orange", "gem_yellow", "gem_green", "gem_cyan", "gem_blue", "gem_purple"};
  // The colours share the name gem and are told apart by their place in this array, so reordering
  // it changes which colour comes at which position.
  for (const char* g : gems) atlas.Add("gem", Gem(C(p, g)), 100);
  for (int f = 0; f < 6; ++f) atlas.Add("coin", Coin(f / 6.0f), 90);
  atlas.Add("star_filled", StarIcon(true), 100);
  atlas.Add("star_empty", StarIcon(false), 100);
  atlas.Add("lock", Lock(), 100);
  atlas.Add("panel", Panel(C(p, "panel"), C(p, "panel_border")), 100);
  atlas.Add("panel_dark", Panel(C(p, "panel_dark"), C(p, "panel_dark_border")), 100);
  // The loop value is the state, so the order under this name follows the numbering in
  // LevelButton.
  for (int s = 0; s < 5; ++s) atlas.Add("level_button", LevelButton(s), 100);
  atlas.Add("page_dot", PageDot(true), 100);
  atlas.Add("page_dot", PageDot(false), 100);
  return atlas;
}

}  // namespace artgen
