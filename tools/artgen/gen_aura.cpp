#include <mutex>

#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

constexpr int kFrames = 8;

// The flames are drawn once in white, one picture per colour layer, and
// tinted per hero: the additive drawing is linear in the colour.
struct AuraMasks {
  Canvas outer[kFrames], inner[kFrames];
};

const AuraMasks& Masks() {
  static AuraMasks masks;
  static std::once_flag once;
  std::call_once(once, [] {
    Color white{1, 1, 1, 1}, none{0, 0, 0, 0};
    for (int f = 0; f < kFrames; ++f) {
      float t = static_cast<float>(f) / kFrames;
      masks.outer[f] = Canvas(176, 176);
      masks.inner[f] = Canvas(176, 176);
      FlameAura(masks.outer[f], {88, 96}, 34, 56, t, white, none, 11);
      FlameAura(masks.inner[f], {88, 96}, 34, 56, t, none, white, 11);
      Sparks(masks.inner[f], {88, 100}, 70, std::fmod(t * 2, 1.0f), white, 5 + static_cast<uint32_t>(f), 6);
    }
  });
  return masks;
}

Canvas Tinted(const Canvas& outer, const Canvas& inner, Color co, Color ci) {
  Canvas cv(outer.Width(), outer.Height());
  for (int y = 0; y < cv.Height(); ++y)
    for (int x = 0; x < cv.Width(); ++x) {
      Color o = outer.At(x, y), i = inner.At(x, y);
      float r = std::min(1.0f, o.r * co.r + i.r * ci.r), g = std::min(1.0f, o.g * co.g + i.g * ci.g);
      float b = std::min(1.0f, o.b * co.b + i.b * ci.b);
      float a = std::max({std::min(1.0f, o.a + i.a), r, g, b});
      cv.Set(x, y, {r, g, b, a});
    }
  return cv;
}

}  // namespace

// A looping flame aura sized to stand behind a hero frame (same centre).
Atlas AuraAtlas(const std::string& atlas_name, const Palette& pal) {
  Atlas atlas(atlas_name);
  const AuraMasks& m = Masks();
  Color outer = ResolveColor(pal, "aura2"), inner = ResolveColor(pal, "aura");
  for (int f = 0; f < kFrames; ++f) atlas.Add("Loop", Tinted(m.outer[f], m.inner[f], outer, inner), 70);
  return atlas;
}

}  // namespace artgen
