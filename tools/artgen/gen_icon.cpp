// The desktop icon: a wish gem on a dark rounded tile, 256x256.
#include "generators.hpp"
#include "paint.hpp"
#include "ui_icons.hpp"

namespace artgen {

namespace {

// Tile and Gem both work out their centre and radii from this, but line widths, insets and shading
// distance are plain pixels and do not scale with it.
constexpr int kSize = 256;

void Tile(Canvas& cv) {
  const float c = kSize / 2.0f;
  Style st = StyleFor(Hex("#3b2a6b"));
  st.gradient = true;
  st.fill = Hex("#5b3f9e"), st.fill2 = Hex("#1d1438");
  st.line_w = 6;
  st.line = Hex("#120c24");
  Paint(cv, Box({c, c}, c - 8, c - 8, 44), Xform{}, st);
}

// The gem sits 6 px below the tile's centre. With r = 256 * 0.34 = 87, it spans about x 41 to 215
// and y 73 to 221, well inside the tile's 8 px margin.
void Gem(Canvas& cv) {
  const float c = kSize / 2.0f, r = kSize * 0.34f, y = c + 6;
  const Color col = Hex("#38d6f0");
  Glow(cv, {c, y}, r * 1.2f, col, 0.45f);
  Style st = StyleFor(col);
  st.line_w = 7;
  st.shade_dist = 22;
  st.light_amt = 1;
  Paint(cv,
        Poly({{c - r * 0.55f, y - r * 0.7f},
              {c + r * 0.55f, y - r * 0.7f},
              {c + r, y - r * 0.15f},
              {c, y + r},
              {c - r, y - r * 0.15f}},
             3),
        Xform{}, st);
  Style facet = FlatStyle(Brighten(col, 0.55f));
  facet.opacity = 0.8f;
  Paint(cv,
        Poly({{c - r * 0.5f, y - r * 0.62f},
              {c + r * 0.1f, y - r * 0.62f},
              {c - r * 0.15f, y - r * 0.15f},
              {c - r * 0.8f, y - r * 0.15f}}),
        Xform{}, facet);
  Paint(cv, StarShape({c + r * 0.5f, y - r * 0.55f}, r * 0.3f, 0.3f), Xform{}, FlatStyle({1, 1, 1, 1}));
}

}  // namespace

// Tile must come first, since it would cover the gem. SavePng's result is handed back unchanged,
// and so is the error pointer.
bool WriteIcon(const std::string& path, std::string* error) {
  Canvas cv(kSize, kSize);
  Tile(cv);
  Gem(cv);
  return SavePng(cv, path, error);
}

}  // namespace artgen
