#pragma once
// A see-through image kept as runs along its rows: clear runs are skipped, solid runs
// copied and see-through runs blended several pixels at a time. Prepared sprites are
// blended onto the software picture this way, the bulk of what a busy frame costs.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace wg {

class SpanImage {
 public:
  // From a 32-bit ARGB surface (alpha in the top byte), at most 65535 pixels wide.
  explicit SpanImage(const SDL_Surface* argb);

  int Width() const { return w_; }
  int Height() const { return h_; }
  size_t Bytes() const;

  // Blends the image, top-left corner at (x, y), onto a 32-bit XRGB `target` inside its
  // clip rectangle: colour = source * a + target * (1 - a), a being the pixel's alpha times
  // `alpha` / 255.
  void BlendOnto(SDL_Surface* target, int x, int y, uint8_t alpha = 255) const;

 private:
  struct Run {
    uint16_t x = 0, length = 0;
    uint32_t first = 0;  // its first pixel in pixels_; the top bit: a solid run
  };
  static constexpr uint32_t kSolid = 1u << 31;
  void AddRow(const uint32_t* row);
  void AddPart(const uint32_t* row, int from, int to);
  void AddRun(const uint32_t* row, int from, int to, bool solid);
  static constexpr int kLongRun = 16;  // pixels

  int w_ = 0, h_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<Run> runs_;
  std::vector<uint32_t> rows_;  // row y's runs are runs_[rows_[y]] to runs_[rows_[y + 1]]
};

// An ARGB colour in the form SpanImage blends: colour premultiplied by alpha, 255 - alpha
// in the top byte.
uint32_t Premultiply(uint32_t argb);
// Blends `n` premultiplied pixels onto XRGB ones. Every path gives the same pixels; the
// fastest the processor has is the default.
enum class BlendPath { Best, Sse2, Scalar };
void BlendPremultiplied(uint32_t* target, const uint32_t* source, int n, BlendPath path = BlendPath::Best);
// Blends one ARGB colour over a rectangle of a 32-bit XRGB surface, inside its clip.
void BlendRect(SDL_Surface* target, const SDL_Rect& box, uint32_t argb);

}  // namespace wg
