// A float RGBA picture with premultiplied alpha; parts are composited into it
// back to front and it is quantised to 8 bits only when an atlas is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geom.hpp"

namespace artgen {

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // colour is straight (not premultiplied); coverage scales its alpha
  void Over(int x, int y, Color c, float coverage);
  void Add(int x, int y, Color c, float amount);
  Color At(int x, int y) const;  // premultiplied
  void Set(int x, int y, Color premultiplied);

  void Fill(Color c);
  void Tint(Color c, float amount);  // pull colours towards c, alpha kept
  void Fade(float alpha);
  void Blit(const Canvas& src, int dx, int dy);       // copy, no blending
  Canvas Crop(int x, int y, int w, int h) const;
  // Smallest box holding every pixel with alpha above `threshold`; false if none.
  bool ContentBox(float threshold, int* x0, int* y0, int* x1, int* y1) const;
  void Composite(const Canvas& src, int dx, int dy);  // src over this
  std::vector<uint8_t> ToRgba8() const;
  // Writes this picture as straight RGBA8 into a larger image at (dx, dy).
  void CopyRgba8(uint8_t* dst, int dst_w, int dx, int dy) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> px_;
};

// Writes an RGBA PNG through SDL_image; returns false with a message on failure.
bool SavePng(const Canvas& c, const std::string& path, std::string* error);
bool SavePng(std::vector<uint8_t>& rgba, int w, int h, const std::string& path, std::string* error);
// Sheets go out as QOI: lossless like PNG, and read several times faster, which is what a
// sheet first needed in the middle of a fight costs.
bool SaveQoi(const std::vector<uint8_t>& rgba, int w, int h, const std::string& path, std::string* error);

}  // namespace artgen
