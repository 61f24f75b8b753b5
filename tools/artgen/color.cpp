/*
 * Parses hex colour text and derives shadow, light and outline colours from a base colour by
 * mixing it towards fixed tints.
 */
#include <cstdlib>
#include <cstring>

#include "geom.hpp"

namespace artgen {

namespace {

// Copies two digits into a terminated buffer, since strtol would otherwise read on into the next
// channel.
float HexByte(const char* p) {
  char buf[3] = {p[0], p[1], 0};
  return static_cast<float>(std::strtol(buf, nullptr, 16)) / 255.0f;
}

// Hue shifts in linear-ish RGB: shadows lean to violet, lights to warm yellow.
Color Tint(Color c, Color towards, float k) { return WithAlpha(Mix(c, towards, k), c.a); }

}  // namespace

Color Hex(const char* text) {
  // Missing or too short text gives opaque magenta instead of an error.
  if (!text || text[0] != '#') return {1, 0, 1, 1};
  size_t n = std::strlen(text + 1);
  if (n < 6) return {1, 0, 1, 1};
  Color c{HexByte(text + 1), HexByte(text + 3), HexByte(text + 5), 1};
  // Alpha needs all 8 digits; a seventh alone is ignored.
  if (n >= 8) c.a = HexByte(text + 7);
  return c;
}

Color Shade(Color c) {
  Color d = Scale(c, 0.68f);
  return Tint(d, {0.22f, 0.12f, 0.38f, 1}, 0.18f);
}

Color Highlight(Color c) { return Tint(c, {1, 0.98f, 0.88f, 1}, 0.38f); }

Color Outline(Color c) {
  Color d = Scale(c, 0.22f);
  return Tint(d, {0.08f, 0.04f, 0.12f, 1}, 0.55f);
}

Color Brighten(Color c, float amount) { return Tint(c, {1, 1, 1, 1}, amount); }

}  // namespace artgen
