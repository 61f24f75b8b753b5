#include "engine/render/ImageCache.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"

namespace wg {
namespace {

constexpr uint64_t kUnusedFrames = 300;  // five seconds at 60 frames a second

void Mix(size_t& h, uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

void Mirror(SDL_Surface* s, bool inX, bool inY) {
  auto row = [s](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  if (inX)
    for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
  if (inY)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}

bool AllOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((p[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// Copies the region into `out` at out's size, tinted, with no blending.
bool Resample(SDL_Surface* src, const PreparedKey& k, SDL_Surface* out) {
  SDL_BlendMode mode;
  Uint8 r, g, b, a;
  SDL_GetSurfaceBlendMode(src, &mode);
  SDL_GetSurfaceColorMod(src, &r, &g, &b);
  SDL_GetSurfaceAlphaMod(src, &a);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(src, k.rgba >> 24, (k.rgba >> 16) & 0xFF, (k.rgba >> 8) & 0xFF);
  SDL_SetSurfaceAlphaMod(src, k.rgba & 0xFF);
  SDL_Rect from{k.sx, k.sy, k.sw, k.sh};
  const bool same = k.dw == k.sw && k.dh == k.sh;
  const int rc = same ? SDL_BlitSurface(src, &from, out, nullptr) : SDL_BlitScaled(src, &from, out, nullptr);
  SDL_SetSurfaceBlendMode(src, mode);
  SDL_SetSurfaceColorMod(src, r, g, b);
  SDL_SetSurfaceAlphaMod(src, a);
  return rc == 0;
}

}  // namespace

size_t PreparedKeyHash::operator()(const PreparedKey& k) const {
  size_t h = 0;
  Mix(h, k.id);
  Mix(h, (uint64_t(uint32_t(k.sx)) << 32) | uint32_t(k.sy));
  Mix(h, (uint64_t(uint32_t(k.sw)) << 32) | uint32_t(k.sh));
  Mix(h, (uint64_t(uint32_t(k.dw)) << 32) | uint32_t(k.dh));
  Mix(h, (uint64_t(k.rgba) << 8) | k.flips);
  return h;
}

ImageCache::ImageCache(SDL_Renderer* renderer, uint32_t opaqueFormat, size_t budgetBytes)
    : renderer_(renderer), opaqueFormat_(opaqueFormat), budget_(budgetBytes) {}

ImageCache::~ImageCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

const PreparedImage* ImageCache::Get(const ImageRegion& source, const PreparedKey& key, uint64_t frame) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (!seenNow_.contains(key) && !seenBefore_.contains(key)) {
    seenNow_.insert(key);
    return nullptr;
  }
  PreparedImage img;
  if (!Make(source, key, img)) return nullptr;
  img.lastUsed = frame;
  bytes_ += img.bytes;
  return &entries_.emplace(key, img).first->second;
}

bool ImageCache::Make(const ImageRegion& source, const PreparedKey& key, PreparedImage& out) const {
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!img) return false;
  bool ok = Resample(source.surface, key, img);
  Mirror(img, key.flips & 1, key.flips & 2);
  out.opaque = ok && AllOpaque(img);
  if (out.opaque) {
    // An opaque image in the target's own format is copied row by row, the fastest path.
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(img, opaqueFormat_, 0)) {
      SDL_FreeSurface(img);
      img = same;
    }
  }
  out.texture = ok ? SDL_CreateTextureFromSurface(renderer_, img) : nullptr;
  out.bytes = size_t(key.dw) * key.dh * 4 + 256;
  SDL_FreeSurface(img);
  if (!out.texture) return false;
  SDL_SetTextureBlendMode(out.texture, out.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return true;
}

void ImageCache::EndFrame(uint64_t frame) {
  std::swap(seenBefore_, seenNow_);
  seenNow_.clear();
  if (frame % 60 == 0 || bytes_ > budget_) Evict(frame);
}

void ImageCache::Evict(uint64_t frame) {
  std::erase_if(entries_, [&](auto& kv) {
    if (frame - kv.second.lastUsed <= kUnusedFrames) return false;
    bytes_ -= kv.second.bytes;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  if (bytes_ <= budget_) return;
  std::vector<std::pair<uint64_t, PreparedKey>> byAge;
  for (auto& [k, e] : entries_) byAge.emplace_back(e.lastUsed, k);
  std::sort(byAge.begin(), byAge.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [used, k] : byAge) {
    if (bytes_ <= budget_ * 3 / 4 || used == frame) break;
    auto it = entries_.find(k);
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

}  // namespace wg
