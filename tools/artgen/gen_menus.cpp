// The main menu's own art: boards for the pages and the message box, store cards, the
// title emblem, the play button's effects, switches, slider parts and key caps.
#include <algorithm>
#include <cmath>

#include "fx.hpp"
#include "generators.hpp"
#include "ui_icons.hpp"

namespace artgen {

// This declaration must stay in artgen and outside the unnamed namespace below, where it would
// name a different, undefined function. Keep its parameters in step with the definition, as a
// mismatch shows up only at link time.
Canvas RenderFrame(const Character& c, const Track& tr, int frame);  // gen_characters.cpp

namespace {

// The first idle frame of a hero, trimmed to what is drawn: the store's cards and the
// title screen show these, so the menu never loads a whole hero sheet.
Canvas Portrait(const Character& hero) {
  constexpr int kScratch = 384;
  // The rig is altered on a copy, so the caller's hero keeps its own frame size and origin. The
  // large scratch frame, with the origin at its middle, leaves room around the pose before it is
  // trimmed.
  Character big = hero;
  big.rig.frame_w = big.rig.frame_h = kScratch;
  big.rig.origin = {kScratch / 2.0f, kScratch / 2.0f};
  // Points into big.tracks, so big must stay alive and its tracks unchanged until the frame is
  // rendered. If several tracks are named Idle, the last one wins.
  const Track* idle = nullptr;
  for (const Track& t : big.tracks)
    if (t.name == "Idle") idle = &t;
  // A hero without an Idle track shows its first track instead. One with no tracks, or whose frame
  // turns out empty, yields a blank 8x8 canvas, so callers still get a picture.
  if (!idle && !big.tracks.empty()) idle = &big.tracks.front();
  if (!idle) return Canvas(8, 8);
  Canvas cv = RenderFrame(big, *idle, 0);
  int x0, y0, x1, y1;
  if (!cv.ContentBox(0.01f, &x0, &y0, &x1, &y1)) return Canvas(8, 8);
  // Square, feet at the bottom, centred: the cards keep the pictures' proportions.
  const int side = std::max(x1 - x0, y1 - y0) + 8;
  const int cx = (x0 + x1) / 2;
  // Content at x 150 to 230 and y 100 to 220 gives side 128 and centre 190, so the crop starts at
  // (126, 96) and leaves 4 px above and below. For a wide pose the spare height all goes above the
  // head.
  return cv.Crop(cx - side / 2, y1 + 4 - side, side, side);
}

// A rounded board: gradient face, thick rim, an inner groove.
Canvas Board(int w, int h, Color face, Color rim, float round = 34) {
  Canvas cv(w, h);
  const Vec2 c{w / 2.0f, h / 2.0f};
  Style shadow = FlatStyle(WithAlpha({0, 0, 0, 1}, 0.35f));
  // The shadow is centred 8 px below the face and ends 2 px above the canvas bottom. The face ends
  // 12 px above it, so a 10 px strip of shadow stays visible underneath.
  Paint(cv, Box({c.x, c.y + 6}, w / 2.0f - 6, h / 2.0f - 8, round), Xform{}, shadow);
  Style st = StyleFor(face);
  st.gradient = true;
  st.fill = Brighten(face, 0.18f), st.fill2 = Scale(face, 0.94f);
  st.line = Outline(rim), st.line_w = 4;
  st.shaded = false;
  Paint(cv, Box({c.x, c.y - 2}, w / 2.0f - 8, h / 2.0f - 10, round), Xform{}, st);
  // The ring is one box with a smaller one cut out, which leaves a band 12 px wide and the face
  // showing through the middle. For a 1000x600 board the half sizes are 488x286 outside and
  // 476x274 inside. Keep round above 10, or the inner corner radius goes negative.
  Shape ring;
  ring.prims = {Box({c.x, c.y - 2}, w / 2.0f - 12, h / 2.0f - 14, round - 4),
                Cut(Box({c.x, c.y - 2}, w / 2.0f - 24, h / 2.0f - 26, round - 10))};
  Style rs = StyleFor(rim);
  rs.gradient = true, rs.fill = Brighten(rim, 0.25f), rs.fill2 = Scale(rim, 0.8f);
  rs.line_w = 2;
  Paint(cv, ring, Xform{}, rs);
  return cv;
}

// Two notched tails are painted first, then the band over their inner ends. At w = 520 the left
// tail runs from x 10 to 70 and the band starts at 50, so 20 px of overlap hides the join.
Canvas Ribbon(int w, int h, Color col) {
  Canvas cv(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f;
  Style tail = StyleFor(Scale(col, 0.7f));
  tail.line_w = 3;
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = cx + side * (w / 2.0f - 10), x1 = cx + side * (w / 2.0f - 70);
    // Multiplying by side mirrors the tail, and subtracting side * 22 moves the notch inwards at
    // both ends: to x 32 on the left and w - 32 on the right.
    Paint(cv, Poly({{x0, cy - 18}, {x1, cy - 18}, {x1, cy + 26}, {x0, cy + 26}, {x0 - side * 22, cy + 4}}), Xform{}, tail);
  }
  Style st = StyleFor(col);
  st.gradient = true, st.fill = Brighten(col, 0.25f), st.fill2 = Scale(col, 0.85f);
  st.line_w = 3.5f;
  Paint(cv, Box({cx, cy - 4}, w / 2.0f - 50, h / 2.0f - 14, 10), Xform{}, st);
  return cv;
}

// A tall card for a store item with a lit circle behind the hero.
Canvas Card(int w, int h) {
  Canvas cv = Board(w, h, Hex("#fff3d6"), Hex("#c98a3a"), 24);
  Glow(cv, {w / 2.0f, h * 0.36f}, w * 0.34f, Hex("#ffe9a8"), 0.8f);
  Style disc = FlatStyle(WithAlpha(Hex("#f6c86a"), 0.45f));
  Paint(cv, Ellipse({w / 2.0f, h * 0.52f}, w * 0.3f, 12), Xform{}, disc);
  return cv;
}

// A faceted gem with a glow, the game's emblem.
Canvas Emblem(int size) {
  Canvas cv(size, size);
  const float c = size / 2.0f, r = size * 0.34f;
  Glow(cv, {c, c}, size * 0.3f, Hex("#7fe6ff"), 0.9f);
  Style st = StyleFor(Hex("#33b6f0"));
  st.gradient = true, st.fill = Hex("#9ff0ff"), st.fill2 = Hex("#1c6fd0");
  st.line_w = 4;
  // The widest corners lie at c - r * 0.35, and the facets and the line below reuse that height.
  // Change it in all of them together, or the facets come away from the outline.
  Paint(cv, Poly({{c - r, c - r * 0.35f}, {c - r * 0.5f, c - r * 0.9f}, {c + r * 0.5f, c - r * 0.9f},
                  {c + r, c - r * 0.35f}, {c, c + r}}), Xform{}, st);
  Style facet = FlatStyle(WithAlpha({1, 1, 1, 1}, 0.35f));
  Paint(cv, Poly({{c - r * 0.5f, c - r * 0.9f}, {c, c - r * 0.35f}, {c - r, c - r * 0.35f}}), Xform{}, facet);
  Paint(cv, Poly({{c, c - r * 0.35f}, {c + r * 0.5f, c - r * 0.9f}, {c + r * 0.15f, c - r * 0.35f}}), Xform{}, facet);
  Style line = FlatStyle(WithAlpha(Hex("#0c3f80"), 0.6f));
  Paint(cv, Box({c, c - r * 0.35f}, r * 0.95f, 1.5f), Xform{}, line);
  return cv;
}

Canvas SoftGlow(int size, Color col) {
  Canvas cv(size, size);
  Glow(cv, {size / 2.0f, size / 2.0f}, size * 0.3f, col, 1.0f);
  return cv;
}

// One full sine over phase 0 to 1 drives both the glow and the star. Their scale k goes 0.75, 1,
// 0.75, 0.5 over the four frames and then returns to the start.
Canvas Sparkle(int size, float phase) {
  Canvas cv(size, size);
  const float c = size / 2.0f;
  const float k = 0.75f + 0.25f * std::sin(phase * 2 * kPi);
  Glow(cv, {c, c}, size * 0.18f * k, Hex("#fff6c0"), 0.9f);
  Style st = FlatStyle(Hex("#fffbe8"));
  Paint(cv, StarShape({c, c}, size * 0.42f * k, 0.18f), Xform::Rotate(phase * 45, {c, c}), st);
  return cv;
}

Canvas Rays(int size, float phase) {
  Canvas cv(size, size);
  const float c = size / 2.0f;
  Style st = FlatStyle(WithAlpha(Hex("#ffe27a"), 0.55f));
  st.additive = true;
  for (int i = 0; i < 12; ++i) {
    // Spokes stand 30 degrees apart and a full phase turns them by 30 degrees, so each ends where
    // its neighbour began and the loop closes without a jump. Four frames make steps of 7.5
    // degrees.
    const float a = Radians(i * 30.0f + phase * 30.0f);
    const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    const Vec2 tip = Vec2{c, c} + d * (size * 0.48f);
    // n is at right angles to the spoke, which widens from 6 px at the centre to 28 px at the tip.
    // At size 256 the tip lies 123 px out, just inside the half width of 128.
    Paint(cv, Poly({Vec2{c, c} + n * 3.0f, tip + n * 14.0f, tip - n * 14.0f, Vec2{c, c} - n * 3.0f}), Xform{}, st);
  }
  Glow(cv, {c, c}, size * 0.2f, Hex("#fff0b0"), 0.6f);
  return cv;
}

Canvas Switch(bool on) {
  Canvas cv(120, 60);
  Style track = StyleFor(on ? Hex("#4cc46a") : Hex("#8a8a9a"));
  // The order matters: fill is brightened first, and fill2 is then darkened from that brightened
  // colour, not from the base colour. KeyCap does the same, while Bar takes both ends from its
  // base colour.
  track.gradient = true, track.fill = Brighten(track.fill, 0.2f), track.fill2 = Scale(track.fill, 0.85f);
  track.line_w = 3;
  Paint(cv, Box({60, 30}, 54, 24, 24), Xform{}, track);
  Style knob = StyleFor(Hex("#fafafa"));
  knob.line_w = 3;
  // The two knob positions mirror each other about x = 60, 28 px to either side. A radius of 19
  // keeps the knob within the track's half height of 24.
  Paint(cv, Circle({on ? 88.0f : 32.0f, 30}, 19), Xform{}, knob);
  return cv;
}

Canvas Bar(int w, int h, Color col) {
  Canvas cv(w, h);
  Style st = StyleFor(col);
  st.gradient = true, st.fill = Brighten(col, 0.25f), st.fill2 = Scale(col, 0.85f);
  st.line_w = 2.5f;
  // The corner radius equals the half height, which makes the ends fully round: 12 px for a bar 28
  // px high. The height must stay above 4 for the box to have any size.
  Paint(cv, Box({w / 2.0f, h / 2.0f}, w / 2.0f - 2, h / 2.0f - 2, h / 2.0f - 2), Xform{}, st);
  return cv;
}

Canvas Knob(int size) {
  Canvas cv(size, size);
  Style st = StyleFor(Hex("#ffd23a"));
  st.gradient = true, st.fill = Hex("#fff0a0"), st.fill2 = Hex("#f0a020");
  st.line_w = 3;
  Paint(cv, Circle({size / 2.0f, size / 2.0f}, size / 2.0f - 4), Xform{}, st);
  return cv;
}

Canvas KeyCap(bool waiting) {
  Canvas cv(150, 60);
  Style st = StyleFor(waiting ? Hex("#ffd23a") : Hex("#eef0f6"));
  st.gradient = true, st.fill = Brighten(st.fill, 0.3f), st.fill2 = Scale(st.fill, 0.85f);
  st.line_w = 3;
  Paint(cv, Box({75, 28}, 70, 24, 10), Xform{}, st);
  return cv;
}

Canvas Disc(Color col) {
  Canvas cv(96, 96);
  Style sh = FlatStyle(Scale(col, 0.45f));
  // The dark disc has the face's radius but sits 5 px lower, so only a crescent shows below the
  // face, like the edge of a raised button. It has to be painted first.
  Paint(cv, Circle({48, 52}, 40), Xform{}, sh);
  Style st = StyleFor(col);
  st.gradient = true, st.fill = Brighten(col, 0.3f), st.fill2 = Scale(col, 0.85f);
  st.line_w = 3;
  Paint(cv, Circle({48, 47}, 40), Xform{}, st);
  Style shine = FlatStyle({1, 1, 1, 1});
  shine.opacity = 0.3f;
  Paint(cv, Ellipse({48, 30}, 24, 9), Xform{}, shine);
  return cv;
}

// A light button face for the message box's OK, which the box tints by the message's kind.
Canvas WhiteButton() {
  Canvas cv(240, 88);
  Style sh = FlatStyle(Hex("#6a6a78"));
  // Same size as the face but 9 px lower, leaving a grey lip below it that ends at y 85 of 88.
  Paint(cv, Box({120, 49}, 116, 36, 20), Xform{}, sh);
  Style st = StyleFor(Hex("#f4f4f8"));
  st.gradient = true, st.fill = Hex("#ffffff"), st.fill2 = Hex("#d8d8e0");
  st.line = Hex("#3a3a48"), st.line_w = 3;
  Paint(cv, Box({120, 40}, 116, 36, 20), Xform{}, st);
  Style shine = FlatStyle({1, 1, 1, 1});
  shine.opacity = 0.5f;
  Paint(cv, Ellipse({120, 22}, 84, 10), Xform{}, shine);
  return cv;
}

Canvas Arrow() {
  Canvas cv(56, 56);
  Style st = StyleFor(Hex("#ffffff"));
  st.line = Hex("#20304a"), st.line_w = 3;
  Paint(cv, Poly({{14, 16}, {30, 16}, {30, 6}, {50, 28}, {30, 50}, {30, 40}, {14, 40}}, 3), Xform{}, st);
  return cv;
}

// A cleared level's face before its stars are known: warm, three dark stars.
Canvas LevelDone() {
  Canvas cv(112, 112);
  const Color base = Hex("#f0a020");
  Style st = StyleFor(base);
  st.gradient = true, st.fill = Brighten(base, 0.3f), st.fill2 = Scale(base, 0.85f);
  st.line_w = 3, st.line = Outline(base);
  Paint(cv, Box({56, 50}, 44, 40, 16), Xform{}, st);
  for (int i = 0; i < 3; ++i) {
    Style s = StyleFor(Hex("#4a4658"));
    s.line_w = 2;
    // The stars stand at x 32, 56 and 80, across the face's lower edge at y 90. The middle one is
    // larger and 4 px lower, and reaches y 108 of the 112 available.
    Paint(cv, StarShape({32.0f + i * 24, i == 1 ? 96.0f : 92.0f}, i == 1 ? 12.0f : 10.0f), Xform{}, s);
  }
  return cv;
}

}  // namespace

Atlas MenusAtlas(const ArtData& data) {
  Atlas atlas("menus");
  for (const std::string& h : data.Heroes()) {
    Character c;
    std::string err;
    // A hero that fails to build gets no portrait entry, and the rest of the sheet is still made.
    // The Character is fresh on each pass, so nothing carries over from the hero before.
    if (data.BuildCharacter("heroes", h, &c, &err)) atlas.Add("portrait_" + h, Portrait(c), 100);
  }
  atlas.Add("board", Board(1000, 600, Hex("#fbeccb"), Hex("#b86b2a")), 100);
  atlas.Add("dialog", Board(700, 380, Hex("#2d3568"), Hex("#8a9cff"), 30), 100);
  atlas.Add("sheet", Board(760, 420, Hex("#f4f6fb"), Hex("#5a78c8"), 30), 100);
  atlas.Add("rate", Board(620, 360, Hex("#fff4d8"), Hex("#d8962a"), 30), 100);
  atlas.Add("ribbon", Ribbon(520, 100, Hex("#e0483a")), 100);
  atlas.Add("card", Card(210, 300), 100);
  atlas.Add("emblem", Emblem(320), 100);
  atlas.Add("glow", SoftGlow(256, Hex("#fff2a0")), 100);
  // Repeated adds under one tag make its frames, in call order. Phases run 0, 0.25, 0.5, 0.75 and
  // leave out 1, which for the rays would repeat the first picture and stall the loop.
  for (int i = 0; i < 4; ++i) atlas.Add("sparkle", Sparkle(128, i / 4.0f), 120);
  for (int i = 0; i < 4; ++i) atlas.Add("rays", Rays(256, i / 4.0f), 120);
  atlas.Add("switch_on", Switch(true), 100);
  atlas.Add("switch_off", Switch(false), 100);
  atlas.Add("slider_track", Bar(420, 28, Hex("#6c6a80")), 100);
  atlas.Add("slider_fill", Bar(420, 28, Hex("#3aa0f0")), 100);
  atlas.Add("knob", Knob(52), 100);
  atlas.Add("round_on", Disc(Hex("#3cbf5a")), 100);
  atlas.Add("round_off", Disc(Hex("#8a8a9a")), 100);
  atlas.Add("arrow", Arrow(), 100);
  atlas.Add("btn_white", WhiteButton(), 100);
  atlas.Add("level_done", LevelDone(), 100);
  // Frame 0 is the plain cap and frame 1 the yellow waiting one, so swapping these two lines swaps
  // the states.
  atlas.Add("key", KeyCap(false), 100);
  atlas.Add("key", KeyCap(true), 100);
  return atlas;
}

}  // namespace artgen
