#pragma once
// Prepared images for the software renderer: an image region already scaled, mirrored and
// tinted to the way one draw shows it, trimmed to its visible pixels, so SDL only has to
// copy it. Drawing straight onto a surface (headless, software window), the see-through
// ones are kept as runs of pixels (SpanImage), which skip the clear ones and blend the
// others several at a time.
//
// An entry is made when the same draw is asked for a second time (this frame or the
// last), so a sprite that changes size or colour every frame never fills the cache; draws
// with few possible looks (particles, whose colours are quantized) get theirs at once.
// Entries not used for a while, or the oldest ones past the memory budget, are dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wg {

struct ImageRegion;
class SpanImage;

struct PreparedKey {
  uint64_t id = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;  // source region
  int dw = 0, dh = 0;                  // size on screen
  uint32_t rgba = 0;                   // tint, 8 bits a channel
  uint8_t flips = 0;                   // 1: mirrored in x, 2: in y
  uint8_t additive = 0;
  bool operator==(const PreparedKey&) const = default;
};

struct PreparedKeyHash {
  size_t operator()(const PreparedKey& k) const;
};

// Only the box around the visible pixels is kept, at (x, y) within the draw.
struct PreparedImage {
  SDL_Surface* surface = nullptr;          // drawing onto a surface
  SDL_Texture* texture = nullptr;          // drawing through the renderer
  std::shared_ptr<const SpanImage> spans;  // see-through, blended onto the target surface
  int x = 0, y = 0, w = 0, h = 0;          // w == 0: nothing shows
  bool opaque = false;
  uint64_t lastUsed = 0;
  size_t bytes = 0;
};

class ImageCache {
 public:
  // With `target` set, images are kept as surfaces to blit onto it; else as textures.
  ImageCache(SDL_Renderer* renderer, SDL_Surface* target, uint32_t opaqueFormat, size_t budgetBytes);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;

  // The prepared image for this draw, or null: draw it directly this time.
  const PreparedImage* Get(const ImageRegion& source, const PreparedKey& key, uint64_t frame, bool makeNow);
  void EndFrame(uint64_t frame);
  size_t Bytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }

 private:
  bool Make(const ImageRegion& source, const PreparedKey& key, PreparedImage& out) const;
  bool Keep(SDL_Surface* img, const PreparedKey& key, PreparedImage& out) const;
  void Free(PreparedImage& img);
  void Evict(uint64_t frame);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  uint32_t opaqueFormat_;
  size_t budget_;
  size_t bytes_ = 0;
  std::unordered_map<PreparedKey, PreparedImage, PreparedKeyHash> entries_;
  std::unordered_set<PreparedKey, PreparedKeyHash> seenNow_, seenBefore_;
};

}  // namespace wg
