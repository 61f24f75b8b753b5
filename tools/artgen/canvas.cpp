/*
 * Implements drawing, copying and saving for a picture held as four premultiplied floats per
 * pixel, row after row. Over, Add, Fill and Tint take straight colours and multiply by alpha
 * themselves, while Set, Blit and Composite work on values that are already premultiplied. Pixels
 * leave through Unpremultiply, which makes the straight 8-bit RGBA that the PNG and QOI writers
 * expect. QOI_IMPLEMENTATION makes qoi.h emit its function bodies, so only one source file in the
 * program may define it.
 */
#include "canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#define QOI_IMPLEMENTATION
#include <qoi.h>

#include <cstring>

namespace artgen {

// Source-over blending: red at alpha 0.5 over opaque blue gives (0.5, 0, 0.5, 1). Points outside
// the picture are ignored, so shapes may run past the edge.
void Canvas::Over(int x, int y, Color c, float coverage) {
  if (!Inside(x, y)) return;
  float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  float k = 1 - a;
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

// Adds light without dimming what is below: 0.7 plus 0.5 stops at 1, where Over would first scale
// down the 0.7.
void Canvas::Add(int x, int y, Color c, float amount) {
  if (!Inside(x, y)) return;
  float a = Clamp01(c.a * amount);
  if (a <= 0) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = std::min(p[0] + c.r * a, 1.0f);
  p[1] = std::min(p[1] + c.g * a, 1.0f);
  p[2] = std::min(p[2] + c.b * a, 1.0f);
  p[3] = std::min(p[3] + a, 1.0f);
  // premultiplied colour may not exceed alpha
  p[3] = std::max({p[3], p[0], p[1], p[2]});
}

// Outside the picture this reads as transparent, so callers may sample past the border.
Color Canvas::At(int x, int y) const {
  if (!Inside(x, y)) return {0, 0, 0, 0};
  const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Replaces the pixel without blending. The colour is stored as given, so it must already be
// multiplied by its alpha.
void Canvas::Set(int x, int y, Color c) {
  if (!Inside(x, y)) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Canvas::Fill(Color c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r * c.a, px_[i + 1] = c.g * c.a, px_[i + 2] = c.b * c.a, px_[i + 3] = c.a;
  }
}

// The target is scaled by the pixel's own alpha, so empty pixels stay empty. Red 0.2 at alpha 0.5,
// pulled halfway to full red, becomes 0.2 + (0.5 - 0.2) * 0.5 = 0.35.
void Canvas::Tint(Color c, float amount) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    float a = px_[i + 3];
    px_[i] += (c.r * a - px_[i]) * amount;
    px_[i + 1] += (c.g * a - px_[i + 1]) * amount;
    px_[i + 2] += (c.b * a - px_[i + 2]) * amount;
  }
}

// Scaling all four channels keeps the pixel premultiplied, so its straight colour doesn't change.
void Canvas::Fade(float alpha) {
  for (float& v : px_) v *= alpha;
}

// Transparent source pixels overwrite too; use Composite to keep what is below them.
void Canvas::Blit(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w_) continue;
      std::memcpy(&px_[(static_cast<size_t>(ty) * w_ + tx) * 4],
                  &src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4], 4 * sizeof(float));
    }
  }
}

// The negative offset moves (x, y) to the new origin. Where the box reaches beyond this picture,
// the result stays transparent.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  out.Blit(*this, -x, -y);
  return out;
}

// The corners are inclusive, so the width is x1 - x0 + 1. They start inside out, and x1 still at
// -1 means no pixel passed; the outputs then hold no usable box.
bool Canvas::ContentBox(float threshold, int* x0, int* y0, int* x1, int* y1) const {
  *x0 = w_, *y0 = h_, *x1 = -1, *y1 = -1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3] > threshold)
        *x0 = std::min(*x0, x), *y0 = std::min(*y0, y), *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
  return *x1 >= 0;
}

void Canvas::Composite(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y) {
    for (int x = 0; x < src.w_; ++x) {
      if (!Inside(x + dx, y + dy)) continue;
      const float* s = &src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4];
      if (s[3] <= 0) continue;
      float* p = &px_[(static_cast<size_t>(y + dy) * w_ + x + dx) * 4];
      float k = 1 - s[3];
      // src is already premultiplied, so it is added without another multiplication by its alpha.
      for (int i = 0; i < 4; ++i) p[i] = s[i] + p[i] * k;
    }
  }
}

namespace {

void Unpremultiply(const float* p, uint8_t* o) {
  float a = p[3];
  // An alpha this small would round to byte 0 anyway, and leaving here avoids dividing by zero.
  if (a <= 1.0f / 512) {  // fully transparent stays (0,0,0,0)
    o[0] = o[1] = o[2] = o[3] = 0;
    return;
  }
  float k = 255.0f / a;
  // Capped before rounding so the result fits a byte. Premultiplied red 0.25 at alpha 0.5 gives
  // 0.25 * 510 = 127.5, stored as 128.
  for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min(255.0f, p[c] * k) + 0.5f);
  o[3] = static_cast<uint8_t>(Clamp01(a) * 255.0f + 0.5f);
}

}  // namespace

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) Unpremultiply(&px_[i], &out[i]);
  return out;
}

// dst_w is the target's width in pixels. The target must have room for the whole picture at (dx,
// dy), as there is no clipping here; existing bytes are overwritten.
void Canvas::CopyRgba8(uint8_t* dst, int dst_w, int dx, int dy) const {
  for (int y = 0; y < h_; ++y) {
    const float* src = &px_[static_cast<size_t>(y) * w_ * 4];
    uint8_t* row = dst + (static_cast<size_t>(y + dy) * dst_w + dx) * 4;
    for (int x = 0; x < w_; ++x) Unpremultiply(src + x * 4, row + x * 4);
  }
}

bool SavePng(const Canvas& c, const std::string& path, std::string* error) {
  std::vector<uint8_t> rgba = c.ToRgba8();
  return SavePng(rgba, c.Width(), c.Height(), path, error);
}

bool SavePng(std::vector<uint8_t>& rgba, int w, int h, const std::string& path, std::string* error) {
  // The surface borrows the vector's memory instead of copying it, so rgba must outlive it;
  // SDL_FreeSurface leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  if (rc != 0 && error) *error = IMG_GetError();
  SDL_FreeSurface(s);
  return rc == 0;
}

bool SaveQoi(const std::vector<uint8_t>& rgba, int w, int h, const std::string& path, std::string* error) {
  const qoi_desc desc{static_cast<unsigned>(w), static_cast<unsigned>(h), 4, QOI_SRGB};
  // qoi_write returns the number of bytes written, and 0 on failure.
  if (qoi_write(path.c_str(), rgba.data(), &desc) > 0) return true;
  if (error) *error = "cannot write " + path;
  return false;
}

}  // namespace artgen
