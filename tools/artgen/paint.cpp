/*
 * Turns a distance shape and a style into canvas pixels. Paint maps the shape's bounds to the
 * canvas and samples its distances into a DistGrid, then visits the visible pixels, where
 * PaintPixel lays down glow, outline and fill and ShadeAt reads shadow and rim light from the same
 * grid at shifted points. The style's widths set the grid's limits, so a change to how far shading
 * or glow looks must also reach margin, reach and depth in Paint. Glow and Noise work without the
 * grid.
 */
#include "paint.hpp"

namespace artgen {

namespace {

// Nearly unit length, so multiplying by a pixel distance moves about that far. Canvas y grows
// downwards, hence the positive y for the shadow side.
const Vec2 kAwayFromLight{-0.45f, 0.89f};  // light from above and in front, so faces stay lit

// Unsigned arithmetic makes the overflow wrap in a defined way, so a lattice point and seed give
// the same value on every run. The low 24 bits are scaled to [0, 1].
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Per-shape data shared by all its pixels: inv leads from canvas to shape space, and scale turns
// shape distances into pixels.
struct Frame {
  Xform inv;
  float scale;
  Bounds box;  // canvas pixels
};

Frame MakeFrame(const Shape& shape, const Xform& to_canvas, float margin) {
  Frame f{to_canvas.Inverse(), to_canvas.ScaleFactor(), {}};
  Bounds lb = shape.LocalBounds();
  if (lb.Empty()) return f;
  // All four corners are mapped because under rotation any of them can become an extreme.
  Vec2 corners[4] = {{lb.x0, lb.y0}, {lb.x1, lb.y0}, {lb.x0, lb.y1}, {lb.x1, lb.y1}};
  for (Vec2 c : corners) f.box.Add(to_canvas.Apply(c));
  f.box.Grow(margin);
  return f;
}

Color Fill(const Style& st, const Frame& f, Vec2 p) {
  Color c = st.fill;
  if (st.gradient) {
    // The box includes the paint margin, so the ramp's ends lie outside the shape: with a margin
    // of 3.7 px and bounds 20 px tall, the top edge starts at t = 3.7 / 27.4, about 0.14.
    float t = Clamp01((p.y - f.box.y0) / std::max(1.0f, f.box.y1 - f.box.y0));
    c = Mix(st.fill, st.fill2, t);
  }
  if (st.noise_amt > 0) {
    // Centred on zero so the grain brightens as much as it darkens: noise_amt 0.2 scales the
    // colour by 0.9 to 1.1.
    float n = Noise(p.x, p.y, st.noise_scale, st.noise_period) - 0.5f;
    c = WithAlpha(Scale(c, 1.0f + n * st.noise_amt), c.a);
  }
  return c;
}

float Dist(const Shape& s, const Frame& f, Vec2 p) { return s.Eval(f.inv.Apply(p)) * f.scale; }

// Distances of one shape sampled at pixel centres over its box; the shading
// looks up offset points here instead of evaluating the shape again.
struct DistGrid {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> d;

  float& At(int x, int y) { return d[static_cast<size_t>(y - y0) * w + (x - x0)]; }
  float Sample(Vec2 p) const {
    // Samples sit at pixel centres, hence the half-pixel shift: p.x = x0 + 2.75 gives gx = 2.25, a
    // quarter of the way from column 2 to column 3.
    float gx = p.x - 0.5f - x0, gy = p.y - 0.5f - y0;
    int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    if (ix < 0 || iy < 0 || ix + 1 >= w || iy + 1 >= h) return 1e3f;  // off the box: outside
    float tx = gx - ix, ty = gy - iy;
    const float* r0 = &d[static_cast<size_t>(iy) * w + ix];
    const float* r1 = r0 + w;
    float top = r0[0] + (r0[1] - r0[0]) * tx, bot = r1[0] + (r1[1] - r1[0]) * tx;
    return top + (bot - top) * ty;
  }
};

constexpr int kBlock = 4;

// Far-outside blocks keep their centre distance and deep-inside blocks a
// fixed depth: both only need the right sign for the lookups.
DistGrid BuildGrid(const Shape& s, const Frame& f, int x0, int y0, int x1, int y1, float reach, float depth) {
  DistGrid g;
  g.x0 = x0, g.y0 = y0, g.w = x1 - x0 + 1, g.h = y1 - y0 + 1;
  g.d.assign(static_cast<size_t>(g.w) * g.h, 1e3f);
  for (int by = y0; by <= y1; by += kBlock) {
    for (int bx = x0; bx <= x1; bx += kBlock) {
      int ex = std::min(bx + kBlock, x1 + 1), ey = std::min(by + kBlock, y1 + 1);
      // One test at the block centre can settle 16 pixels. It is sound because reach and depth in
      // Paint both include 3 px of slack (kBlock * 0.75), more than the 2.83 px from a block's
      // centre to its corner.
      float dc = Dist(s, f, {bx + kBlock * 0.5f, by + kBlock * 0.5f});
      bool far = dc > reach, deep = dc < -depth;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) g.At(x, y) = far ? dc : (deep ? -depth : Dist(s, f, {x + 0.5f, y + 0.5f}));
    }
  }
  return g;
}

Color ShadeAt(const DistGrid& g, const Style& st, const Frame& f, Vec2 p, float d) {
  Color c = Fill(st, f, p);
  if (!st.shaded) return c;
  float t = 0;
  // The pixel is in shadow when the point shade_dist further from the light is already outside the
  // shape. With the defaults the lookup is skipped below d = -4.7, where a 3 px step cannot reach
  // the 1.2 px soft edge.
  if (d > -(st.shade_dist + st.soft + 0.5f)) t = Smooth(-st.soft, st.soft, g.Sample(p + kAwayFromLight * st.shade_dist));
  // A gradient's fill changes from row to row, so its shade is derived per pixel instead of taken
  // from the style.
  Color shade = st.gradient ? Shade(c) : st.shade;
  c = Mix(c, WithAlpha(shade, c.a), t);
  if (st.light_amt > 0 && d > -(st.light_dist * 2.0f + st.soft + 0.5f)) {
    float dl = g.Sample(p - kAwayFromLight * st.light_dist * 2.0f);
    // The second factor fades the rim in over the first 1.5 px inside the edge, and 1 - t below
    // keeps it out of the shadow.
    float rim = Smooth(-st.soft * 0.5f, st.soft * 0.5f, dl) * Smooth(0.0f, 1.5f, -d);
    c = Mix(c, WithAlpha(st.light, c.a), rim * st.light_amt * (1 - t));
  }
  return c;
}

void PaintPixel(Canvas& cv, const DistGrid& g, const Style& st, const Frame& f, int x, int y, float d) {
  Vec2 p{x + 0.5f, y + 0.5f};
  if (st.glow.a > 0 && st.glow_r > 0) {
    // Inside the shape the distance clamps to 0, so the glow has full strength there and is then
    // covered by the fill.
    float gl = std::exp(-std::max(d, 0.0f) / st.glow_r);
    cv.Add(x, y, st.glow, gl * st.opacity);
  }
  float half = st.outline ? st.line_w * 0.5f : 0.0f;
  // A one-pixel ramp for smooth edges. With line_w 1.7, half is 0.85: coverage is full up to d =
  // 0.35 and gone at 1.35, while inner below turns from line to fill between -0.35 and -1.35.
  float cover = Clamp01(half - d + 0.5f);
  if (cover <= 0) return;
  Color c = ShadeAt(g, st, f, p, d);
  if (st.outline) {
    float inner = Clamp01(-(d + half) + 0.5f);
    c = Mix(WithAlpha(st.line, c.a), c, inner);
  }
  if (st.additive)
    cv.Add(x, y, c, cover * st.opacity);
  else
    cv.Over(x, y, c, cover * st.opacity);
}

}  // namespace

Style StyleFor(Color fill) {
  Style st;
  st.fill = fill;
  st.shade = Shade(fill);
  st.light = Highlight(fill);
  st.line = Outline(fill);
  return st;
}

Style FlatStyle(Color fill) {
  Style st = StyleFor(fill);
  st.outline = false;
  st.shaded = false;
  return st;
}

Style Light(Color c, float opacity, float glow) {
  Style st = FlatStyle(c);
  st.additive = true;
  st.opacity = opacity;
  // The default glow has alpha 0, which disables it; copying c turns it on only if c itself has
  // alpha.
  if (glow > 0) st.glow = c, st.glow_r = glow;
  return st;
}

void Paint(Canvas& cv, const Shape& shape, const Xform& to_canvas, const Style& st) {
  // Five falloff lengths leave exp(-5), under 1% of the glow, so the cut at the box edge is hard
  // to see.
  float margin = st.line_w + 2 + (st.glow.a > 0 ? st.glow_r * 5 : 0);
  Frame f = MakeFrame(shape, to_canvas, margin);
  if (f.box.Empty()) return;
  // The grid reaches past the canvas by the shading offset, so shapes running
  // off the edge (tiles) shade as if the canvas went on.
  int pad = static_cast<int>(std::ceil(std::max(st.shade_dist, st.light_dist * 2.0f))) + 2;
  int gx0 = std::max(-pad, static_cast<int>(std::floor(f.box.x0)));
  int gy0 = std::max(-pad, static_cast<int>(std::floor(f.box.y0)));
  int gx1 = std::min(cv.Width() - 1 + pad, static_cast<int>(std::ceil(f.box.x1)));
  int gy1 = std::min(cv.Height() - 1 + pad, static_cast<int>(std::ceil(f.box.y1)));
  if (gx1 < gx0 || gy1 < gy0) return;
  float reach = (st.outline ? st.line_w * 0.5f : 0.0f) + 1.0f + kBlock * 0.75f +
                (st.glow.a > 0 ? st.glow_r * 5 : 0.0f);
  float depth = std::max({st.outline ? st.line_w * 0.5f : 0.0f, st.shaded ? st.shade_dist : 0.0f,
                          st.shaded ? st.light_dist * 2.0f : 0.0f}) + st.soft + 2.0f + kBlock * 0.75f;
  if (st.glow.a > 0) depth = 1e9f;  // glows need true distances everywhere inside their reach
  DistGrid g = BuildGrid(shape, f, gx0, gy0, gx1, gy1, reach, depth);
  int x0 = std::max(0, gx0), y0 = std::max(0, gy0);
  int x1 = std::min(cv.Width() - 1, gx1), y1 = std::min(cv.Height() - 1, gy1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = g.At(x, y);
      // Far blocks hold only their centre distance, which is good enough to reject a pixel but not
      // to paint one.
      if (d > reach) continue;
      PaintPixel(cv, g, st, f, x, y, d);
    }
}

void Paint(Canvas& cv, const Prim& prim, const Xform& to_canvas, const Style& st) {
  Shape s;
  s.prims.push_back(prim);
  Paint(cv, s, to_canvas, st);
}

void Glow(Canvas& cv, Vec2 centre, float radius, Color c, float strength) {
  // The square just covers the cut at q = 7: for radius 10 the cut lies at 26.5 px and r is 27.
  // Beyond it exp(-q) is below 0.001.
  int r = static_cast<int>(radius * 2.6f) + 1;
  for (int y = static_cast<int>(centre.y) - r; y <= static_cast<int>(centre.y) + r; ++y) {
    for (int x = static_cast<int>(centre.x) - r; x <= static_cast<int>(centre.x) + r; ++x) {
      float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      float q = (dx * dx + dy * dy) / (radius * radius);
      if (q > 7) continue;
      cv.Add(x, y, c, strength * std::exp(-q));
    }
  }
}

float Noise(float x, float y, float scale, float period, uint32_t seed) {
  float fx = x / scale, fy = y / scale;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - ix, ty = fy - iy;
  // Counts lattice cells: period 48 at scale 6 gives 8, so node 8 hashes like node 0. An exact
  // repeat needs a period that is a whole multiple of scale.
  int wrap = period > 0 ? std::max(1, static_cast<int>(std::lround(period / scale))) : 0;
  auto h = [&](int a, int b) {
    // The extra + wrap handles negative nodes, as % keeps the sign: -1 becomes 7 when wrap is 8.
    if (wrap) a = ((a % wrap) + wrap) % wrap, b = ((b % wrap) + wrap) % wrap;
    return Hash(a, b, seed);
  };
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  float top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * tx;
  float bot = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * tx;
  return top + (bot - top) * ty;
}

}  // namespace artgen
