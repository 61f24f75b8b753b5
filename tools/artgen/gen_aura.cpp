#include <mutex>

#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

constexpr int kFrames = 8;

// The flames are drawn once in white, one picture per colour layer, and
// tinted per hero; the inner layer covers the outer one.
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
      FlameAura(masks.outer[f], {88, 84}, 34, 56, t, white, none, 11);
      FlameAura(masks.inner[f], {88, 84}, 34, 56, t, none, white, 11);
      Sparks(masks.inner[f], {88, 92}, 70, std::fmod(t * 2, 1.0f), white, 5 + static_cast<uint32_t>(f), 6);
    }
  });
  return masks;
}

Canvas Tinted(const Canvas& outer, const Canvas& inner, Color co, Color ci) {
  Canvas cv(outer.Width(), outer.Height());
  for (int y = 0; y < cv.Height(); ++y)
    for (int x = 0; x < cv.Width(); ++x) {
      Color o = outer.At(x, y), i = inner.At(x, y);
      // premultiplied "inner over outer", each white picture tinted
      float k = 1 - i.a;
      float r = i.r * ci.r + o.r * co.r * k, g = i.g * ci.g + o.g * co.g * k, b = i.b * ci.b + o.b * co.b * k;
      cv.Set(x, y, {r, g, b, i.a + o.a * k});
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
