// Draws distance shapes in the house style: dark outline, flat fill, a soft
// shadow on the side away from the light and a thin rim light towards it.
#pragma once

#include "canvas.hpp"
#include "sdf.hpp"

namespace artgen {

struct Style {
  Color fill{1, 1, 1, 1};
  Color shade{0.7f, 0.7f, 0.7f, 1};
  Color light{1, 1, 1, 1};
  Color line{0, 0, 0, 1};
  float line_w = 1.7f;      // px, centred on the edge
  float shade_dist = 3.0f;  // px: how deep the shadow reaches in from the far side
  float light_dist = 1.2f;  // px: width of the rim light
  float light_amt = 0.5f;
  float soft = 1.2f;        // px: blur of the shading edges
  bool outline = true;
  bool shaded = true;
  bool additive = false;    // light-like: adds instead of covering
  float opacity = 1.0f;
  // Vertical gradient: fill at the top of the shape's box, fill2 at the bottom.
  bool gradient = false;
  Color fill2{1, 1, 1, 1};
  // Glow drawn under the shape.
  Color glow{1, 1, 1, 0};
  float glow_r = 0;         // px falloff
  // Grain: value noise on the fill, tiling every `noise_period` px when set.
  float noise_amt = 0, noise_scale = 6, noise_period = 0;
};

// A style whose shade, light and line colours derive from one fill colour.
Style StyleFor(Color fill);
Style FlatStyle(Color fill);  // no outline, no shading
// Additive light of one colour, at `opacity`, with a glow of `glow` px when set.
Style Light(Color c, float opacity = 1.0f, float glow = 0);

// Paints `shape` given in its own coordinates; `to_canvas` maps them to pixels.
void Paint(Canvas& canvas, const Shape& shape, const Xform& to_canvas, const Style& st);
void Paint(Canvas& canvas, const Prim& prim, const Xform& to_canvas, const Style& st);

// Radial light: colour * strength * exp(-(r / radius)^2), added.
void Glow(Canvas& canvas, Vec2 centre, float radius, Color c, float strength);

// Periodic value noise in [0, 1]; period 0 means non-periodic.
float Noise(float x, float y, float scale, float period, uint32_t seed = 0);

}  // namespace artgen
