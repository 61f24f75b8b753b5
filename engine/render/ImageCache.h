#pragma once
// Prepared images for the software renderer: an image region already scaled, mirrored and
// tinted to the way one draw shows it, so SDL only has to copy it. An entry is made when
// the same draw is asked for a second time (this frame or the last), so a sprite that
// changes size or colour every frame never fills the cache. Entries not used for a while,
// or the oldest ones past the memory budget, are dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace wg {

struct ImageRegion;

struct PreparedKey {
  uint64_t id = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;  // source region
  int dw = 0, dh = 0;                  // size on screen
  uint32_t rgba = 0;                   // tint, 8 bits a channel (alpha applies at draw time)
  uint8_t flips = 0;                   // 1: mirrored in x, 2: in y
  bool operator==(const PreparedKey&) const = default;
};

struct PreparedKeyHash {
  size_t operator()(const PreparedKey& k) const;
};

struct PreparedImage {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  uint64_t lastUsed = 0;
  size_t bytes = 0;
};

class ImageCache {
 public:
  ImageCache(SDL_Renderer* renderer, uint32_t opaqueFormat, size_t budgetBytes);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;

  // The prepared image for this draw, or null: draw it directly this time.
  const PreparedImage* Get(const ImageRegion& source, const PreparedKey& key, uint64_t frame);
  void EndFrame(uint64_t frame);
  size_t Bytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }

 private:
  bool Make(const ImageRegion& source, const PreparedKey& key, PreparedImage& out) const;
  void Evict(uint64_t frame);

  SDL_Renderer* renderer_;
  uint32_t opaqueFormat_;
  size_t budget_;
  size_t bytes_ = 0;
  std::unordered_map<PreparedKey, PreparedImage, PreparedKeyHash> entries_;
  std::unordered_set<PreparedKey, PreparedKeyHash> seenNow_, seenBefore_;
};

}  // namespace wg
