// Small 2D maths for the art generator: vectors, similarity transforms, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
  float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smooth(float e0, float e1, float v) {
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float Radians(float deg) { return deg * kPi / 180.0f; }

// Rotation (counter-clockwise on screen for positive angles), uniform scale,
// then translation. Screen space has y pointing down.
struct Xform {
  float c = 1, s = 0;  // scale * cos, scale * sin
  Vec2 t;

  static Xform Rotate(float deg, Vec2 pivot = {});
  static Xform Translate(Vec2 d) { return {1, 0, d}; }
  static Xform Scale(float k) { return {k, 0, {}}; }
  // Flips counter-clockwise on screen (y down) into the sign of the sine.
  Vec2 Apply(Vec2 p) const { return {c * p.x + s * p.y + t.x, -s * p.x + c * p.y + t.y}; }
  float ScaleFactor() const { return std::sqrt(c * c + s * s); }
  Xform Inverse() const;
};

inline Xform operator*(const Xform& a, const Xform& b) {  // a after b
  Xform r;
  r.c = a.c * b.c - a.s * b.s;
  r.s = a.s * b.c + a.c * b.s;
  r.t = a.Apply(b.t);
  return r;
}

inline Xform Xform::Rotate(float deg, Vec2 pivot) {
  float r = Radians(deg);
  Xform x{std::cos(r), std::sin(r), {}};
  x.t = pivot - x.Apply(pivot);
  return x;
}

inline Xform Xform::Inverse() const {
  float k = c * c + s * s;
  Xform r{c / k, -s / k, {}};
  Vec2 nt = r.Apply(t);
  r.t = {-nt.x, -nt.y};
  return r;
}

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Hex(const char* text);  // "#rrggbb" or "#rrggbbaa"
Color Shade(Color c);         // darker, cooler: the side away from the light
Color Highlight(Color c);     // lighter, warmer: the rim facing the light
Color Outline(Color c);       // the dark line drawn round a shape
Color Brighten(Color c, float amount);

}  // namespace artgen
