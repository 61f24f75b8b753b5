// The level's panels (level clear, pause, settings, lose): framed boards, title ribbons,
// the rating stars and their sparkle, the gift, slider and toggle parts, the revival lamp,
// and the reward character with its speech cloud.
#include <cmath>

#include "fx.hpp"
#include "generators.hpp"
#include "ui_icons.hpp"

namespace artgen {

namespace {

// A framed board: gold rim, deep gradient plate, a fine inner line and corner studs.
Canvas Board(int w, int h) {
  Canvas cv(w, h);
  const Vec2 c{w / 2.0f, h / 2.0f};
  // Every layer is measured from these half sizes: the plate is inset by 14 and the inner line by
  // 26. The 10 px margin also holds the drop shadow, which reaches 7 px below the rim.
  const float hw = w / 2.0f - 10, hh = h / 2.0f - 10;
  Style drop = FlatStyle(WithAlpha(Hex("#05060f"), 0.55f));
  drop.outline = false;
  Paint(cv, Box({c.x, c.y + 7}, hw, hh, 38), Xform{}, drop);
  Style rim = StyleFor(Hex("#e9b03c"));
  rim.gradient = true, rim.fill = Hex("#ffd873"), rim.fill2 = Hex("#c98a22");
  rim.line_w = 3.5f, rim.line = Hex("#4a2a08");
  Paint(cv, Box(c, hw, hh, 38), Xform{}, rim);
  Style plate = FlatStyle(Hex("#2c3d78"));
  plate.gradient = true, plate.fill = Hex("#34498e"), plate.fill2 = Hex("#1a2350");
  plate.outline = true, plate.line_w = 3, plate.line = Hex("#4a2a08");
  Paint(cv, Box(c, hw - 14, hh - 14, 28), Xform{}, plate);
  // The fill has zero alpha, so the box adds only its thin line and the plate's gradient stays
  // visible inside it.
  Style inner = FlatStyle(WithAlpha(Hex("#8fa8ff"), 0.0f));
  inner.outline = true, inner.line_w = 2, inner.line = WithAlpha(Hex("#9fb6ff"), 0.45f);
  Paint(cv, Box(c, hw - 26, hh - 26, 20), Xform{}, inner);
  Style stud = StyleFor(Hex("#ffe08a"));
  stud.line_w = 2, stud.line = Hex("#4a2a08");
  // Each stud is centred 7 px in from the rim's square corner. As the rim is rounded by 38, that
  // point lies about 6 px outside its curve, so the stud straddles the edge, yet still clears the
  // canvas border by 8 px.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) Paint(cv, Circle({c.x + sx * (hw - 7), c.y + sy * (hh - 7)}, 9), Xform{}, stud);
  return cv;
}

// A title ribbon with folded tails.
Canvas Ribbon(Color base) {
  const int w = 600, h = 124;
  Canvas cv(w, h);
  Style tail = StyleFor(Scale(base, 0.7f));
  tail.line_w = 3;
  // This is half of h written as a number, and all heights below hang on it. If h changes, y has
  // to change too.
  const float y = 62;
  Paint(cv, Poly({{8, y - 24}, {96, y - 24}, {96, y + 40}, {8, y + 40}, {40, y + 8}}, 3), Xform{}, tail);
  Paint(cv,
        Poly({{w - 8.0f, y - 24}, {w - 96.0f, y - 24}, {w - 96.0f, y + 40}, {w - 8.0f, y + 40}, {w - 40.0f, y + 8}}, 3),
        Xform{}, tail);
  // The dark triangles go on after the tails and before the band. The band ends at y 94 and the
  // tails at 102, so what shows is the 8 px between them, read as cloth folding back behind the
  // band.
  Style fold = FlatStyle(Scale(base, 0.45f));
  Paint(cv, Poly({{70, y + 30}, {96, y + 40}, {96, y + 30}}), Xform{}, fold);
  Paint(cv, Poly({{w - 70.0f, y + 30}, {w - 96.0f, y + 40}, {w - 96.0f, y + 30}}), Xform{}, fold);
  Style band = StyleFor(base);
  band.gradient = true, band.fill = Brighten(base, 0.35f), band.fill2 = Scale(base, 0.8f);
  band.line_w = 3.5f;
  band.shade_dist = 6;
  Paint(cv, Box({w / 2.0f, y - 6}, w / 2.0f - 72, 38, 10), Xform{}, band);
  Style shine = FlatStyle({1, 1, 1, 1});
  shine.opacity = 0.22f;
  Paint(cv, Box({w / 2.0f, y - 30}, w / 2.0f - 90, 6, 3), Xform{}, shine);
  return cv;
}

// Earned and unearned stars share the same shape, size and position, so one can replace the other
// without a shift. Only the glow, the brighter fill, the outline colour and the highlight depend
// on earned.
Canvas BigStar(Color col, bool earned, int size = 160) {
  Canvas cv(size, size);
  const float c = size / 2.0f;
  if (earned) Glow(cv, {c, c}, c * 0.36f, Hex("#fff2a8"), 0.45f);
  Style st = StyleFor(col);
  st.gradient = true, st.fill = Brighten(col, earned ? 0.35f : 0.1f), st.fill2 = Scale(col, 0.8f);
  st.line_w = 5, st.line = earned ? Hex("#6a3a00") : Hex("#1c1a26");
  st.shade_dist = 9;
  // The star is set 4 px below the centre. At the default size its radius is 80 * 0.86 = 68.8.
  Paint(cv, StarShape({c, c + 4}, c * 0.86f, 0.48f), Xform{}, st);
  if (earned) {
    Style shine = FlatStyle({1, 1, 1, 1});
    shine.opacity = 0.5f;
    Paint(cv, Ellipse({c - c * 0.2f, c - c * 0.18f}, c * 0.14f, c * 0.08f, -30), Xform{}, shine);
  }
  return cv;
}

// The sparkle behind an earned star: rays and a few twinkles.
Canvas StarRays() {
  const int size = 260;
  Canvas cv(size, size);
  const Vec2 c{size / 2.0f, size / 2.0f};
  Style ray = FlatStyle(Hex("#ffd84a"));
  ray.outline = false;
  ray.opacity = 0.8f;
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    const Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
    // Long, wide rays alternate with short, thin ones every 30 degrees. The longest reach 128 of
    // the 130 px to the border. All start at 72, just beyond the 68.8 radius of a default BigStar.
    const float len = i % 2 ? 112.0f : 128.0f, wid = i % 2 ? 5.0f : 9.0f;
    // The rays start outside the star they surround: the sparkle is drawn over it.
    Paint(cv, Poly({c + d * 72 + side * wid, c + d * len, c + d * 72 - side * wid}), Xform{}, ray);
  }
  Style twinkle = FlatStyle({1, 1, 1, 1});
  // The fixed seed gives the same twinkles on each run. Every star draws its angle, distance and
  // size in that order, so an extra draw in the loop would move the stars after it. The farthest
  // possible point is 118 + 10 = 128, still on the canvas.
  Rng rng(7);
  for (int i = 0; i < 7; ++i) {
    const float a = rng.Range(0, 2 * kPi), r = rng.Range(80, 118);
    Paint(cv, StarShape(c + Vec2{std::cos(a), std::sin(a)} * r, rng.Range(5, 10), 0.3f), Xform{}, twinkle);
  }
  return cv;
}

// Painted from back to front: box, lid, the band over both, then the two bow loops and last the
// knot, which covers the loops' inner ends.
Canvas Gift() {
  Canvas cv(128, 128);
  Glow(cv, {64, 70}, 36, Hex("#ffe27a"), 0.35f);
  Style box = StyleFor(Hex("#e0425a"));
  box.line_w = 3;
  Paint(cv, Box({64, 84}, 40, 30, 6), Xform{}, box);
  Style lid = StyleFor(Hex("#f05a70"));
  lid.line_w = 3;
  Paint(cv, Box({64, 52}, 46, 12, 5), Xform{}, lid);
  Style band = StyleFor(Hex("#ffd23a"));
  band.line_w = 2.5f;
  Paint(cv, Box({64, 84}, 9, 30), Xform{}, band);
  Paint(cv, Box({64, 52}, 10, 12), Xform{}, band);
  Paint(cv, Ellipse({48, 34}, 16, 10, 25), Xform{}, band);
  Paint(cv, Ellipse({80, 34}, 16, 10, -25), Xform{}, band);
  Paint(cv, Circle({64, 38}, 8), Xform{}, band);
  return cv;
}

// Kind 0 is the empty track, 1 the filled track and 2 the knob, which returns early with a canvas
// of its own size. Track and fill use the same canvas and box, so one lies exactly over the other.
Canvas SliderPart(int kind) {
  if (kind == 2) {  // knob
    Canvas cv(56, 56);
    Style st = StyleFor(Hex("#ffd23a"));
    st.gradient = true, st.fill = Hex("#fff0a0"), st.fill2 = Hex("#e0a020");
    st.line_w = 3, st.line = Hex("#4a2a08");
    Paint(cv, Circle({28, 28}, 22), Xform{}, st);
    return cv;
  }
  Canvas cv(400, 32);
  Style st = FlatStyle(kind == 0 ? Hex("#11162e") : Hex("#4ad07a"));
  // The commas make the three assignments a single statement under the if. Splitting them with
  // semicolons would need braces, or the dark track would turn green as well.
  if (kind == 1) st.gradient = true, st.fill = Hex("#7cf0a0"), st.fill2 = Hex("#2aa058");
  st.outline = true, st.line_w = 3, st.line = kind == 0 ? Hex("#8fa8ff") : Hex("#0e4a24");
  Paint(cv, Box({200, 16}, 194, 11, 10), Xform{}, st);
  return cv;
}

// False gives the empty box and true the tick alone, without a box. Both are 64x64 and the tick's
// corners fall within the box, so the tick can be laid over it.
Canvas ToggleBox(bool check) {
  Canvas cv(64, 64);
  if (!check) {
    Style st = FlatStyle(Hex("#11162e"));
    st.outline = true, st.line_w = 3.5f, st.line = Hex("#ffd23a");
    Paint(cv, Box({32, 32}, 24, 24, 7), Xform{}, st);
    return cv;
  }
  Style st = StyleFor(Hex("#5ae08a"));
  st.line_w = 3, st.line = Hex("#0e4a24");
  Paint(cv, Poly({{14, 32}, {22, 24}, {29, 33}, {46, 12}, {54, 20}, {29, 48}}, 2), Xform{}, st);
  return cv;
}

Canvas Lamp() {
  Canvas cv(240, 240);
  // Radial falloff small enough to fade out well inside the square picture.
  Glow(cv, {120, 120}, 48, Hex("#ffd84a"), 0.8f);
  // With radius 88 around the centre at 120, the ring stays about 30 px clear of the picture's
  // edges.
  Ring(cv, {120, 120}, 88, 5, 0.35f, Hex("#fff2a8"));
  return cv;
}

// A speech cloud with the advert's play sign and a coin.
Canvas Cloud() {
  Canvas cv(200, 150);
  Shape puff;
  // The circles and the tail form one shape whose parts blend together, so the outline runs once
  // round the whole cloud. Painted one by one, each would leave its own line inside it.
  puff.blend = 10;
  puff.prims = {Circle({62, 62}, 38), Circle({110, 48}, 44), Circle({150, 70}, 34), Circle({100, 86}, 40),
                Poly({{70, 100}, {92, 104}, {58, 140}}, 3)};
  Style st = StyleFor(Hex("#ffffff"));
  st.line_w = 4, st.line = Hex("#283050");
  Paint(cv, puff, Xform{}, st);
  Style play = StyleFor(Hex("#3ab06a"));
  play.line_w = 2.5f;
  Paint(cv, Circle({84, 70}, 22), Xform{}, play);
  Style white = FlatStyle({1, 1, 1, 1});
  Paint(cv, Poly({{77, 58}, {96, 70}, {77, 82}}, 2), Xform{}, white);
  Style coin = StyleFor(Hex("#ffd23a"));
  coin.line_w = 2.5f, coin.line = Hex("#6a3a00");
  Paint(cv, Circle({134, 68}, 18), Xform{}, coin);
  Style mark = FlatStyle(Hex("#e8a81a"));
  Paint(cv, StarShape({134, 68}, 10, 0.45f), Xform{}, mark);
  return cv;
}

// The reward character: a round little merchant in a turban with a sack. `step` in
// [0, 1) swings the legs; `bob` lifts the body.
Canvas Merchant(float step, float bob) {
  Canvas cv(128, 160);
  const float swing = std::sin(step * 2 * kPi);
  // The offset goes to everything above the feet, and a larger bob lifts the body. The leg ends at
  // 146 and the shoes at 150 ignore it, so the legs stretch while the feet stay on the ground.
  const float y = 4 - bob;
  Style leg = StyleFor(Hex("#3a2a4a"));
  leg.line_w = 2.5f;
  // The legs swing by the same amount in opposite directions, up to 10 px. Each shoe follows its
  // leg but sits 4 px further right, the way the face looks.
  Paint(cv, Capsule({56, 116 + y}, {56 + swing * 10, 146}, 7, 7), Xform{}, leg);
  Paint(cv, Capsule({72, 116 + y}, {72 - swing * 10, 146}, 7, 7), Xform{}, leg);
  Style shoe = StyleFor(Hex("#8a4a1a"));
  shoe.line_w = 2.5f;
  Paint(cv, Ellipse({60 + swing * 10, 150}, 11, 6), Xform{}, shoe);
  Paint(cv, Ellipse({76 - swing * 10, 150}, 11, 6), Xform{}, shoe);
  Style sack = StyleFor(Hex("#c89a5a"));
  sack.line_w = 3;
  // Painted before the robe, which covers its right side, so the sack seems to hang behind the
  // back.
  Paint(cv, Circle({34, 92 + y}, 20), Xform{}, sack);
  Style robe = StyleFor(Hex("#7a4ad8"));
  robe.line_w = 3;
  robe.shade_dist = 7;
  Paint(cv, Ellipse({64, 94 + y}, 32, 30), Xform{}, robe);
  Style belt = StyleFor(Hex("#ffd23a"));
  belt.line_w = 2;
  Paint(cv, Box({64, 100 + y}, 30, 5, 2), Xform{}, belt);
  Style skin = StyleFor(Hex("#f2c29a"));
  skin.line_w = 3;
  Paint(cv, Circle({66, 54 + y}, 24), Xform{}, skin);
  Style turban = StyleFor(Hex("#e84a4a"));
  turban.line_w = 3;
  Paint(cv, Ellipse({66, 34 + y}, 27, 15), Xform{}, turban);
  Paint(cv, Circle({66, 22 + y}, 6), Xform{}, belt);
  Style eye = FlatStyle(Hex("#1c1a26"));
  Paint(cv, Ellipse({74, 52 + y}, 3.2f, 4.2f), Xform{}, eye);
  Paint(cv, Ellipse({86, 52 + y}, 3.2f, 4.2f), Xform{}, eye);
  Style beard = StyleFor(Hex("#f4f0e8"));
  beard.line_w = 2;
  Paint(cv, Ellipse({78, 70 + y}, 14, 8), Xform{}, beard);
  Style hand = StyleFor(Hex("#f2c29a"));
  hand.line_w = 2.5f;
  Paint(cv, Circle({96, 92 + y + swing * 3}, 8), Xform{}, hand);
  return cv;
}

}  // namespace

Atlas ScreensAtlas() {
  Atlas atlas("screens");
  atlas.Add("board", Board(760, 540), 100);
  atlas.Add("board_small", Board(560, 420), 100);
  // All four ribbons share a tag, so a colour is picked by frame number: orange 0, red 1, blue 2,
  // green 3. New colours belong at the end, or the existing numbers shift.
  for (const char* c : {"#f0a820", "#d83a3a", "#3a7ad8", "#3aa85a"}) atlas.Add("ribbon", Ribbon(Hex(c)), 100);
  atlas.Add("star_on", BigStar(Hex("#ffc828"), true), 100);
  atlas.Add("star_off_mid", BigStar(Hex("#5a5670"), false), 100);
  atlas.Add("star_off_side", BigStar(Hex("#4a4660"), false), 100);
  atlas.Add("star_rays", StarRays(), 100);
  atlas.Add("gift", Gift(), 100);
  for (int k = 0; k < 3; ++k) atlas.Add("slider", SliderPart(k), 100);
  atlas.Add("toggle", ToggleBox(false), 100);
  atlas.Add("toggle", ToggleBox(true), 100);
  atlas.Add("lamp", Lamp(), 100);
  atlas.Add("cloud", Cloud(), 100);
  // Step 0 keeps the legs still while the bob goes 2, 4, 2, 0, a slow breath that closes on
  // itself.
  for (int f = 0; f < 4; ++f) atlas.Add("Idle", Merchant(0, std::sin(f * kPi / 2) * 2 + 2), 180);
  // Six frames cover one stride. The bob goes 0, 3.5, 3.5, 0, 3.5, 3.5: the absolute sine lifts
  // the body twice per stride, once for each leg, and it is lowest when the legs pass each other.
  for (int f = 0; f < 6; ++f) atlas.Add("Walk", Merchant(f / 6.0f, std::fabs(std::sin(f * kPi / 3)) * 4), 90);
  return atlas;
}

}  // namespace artgen
