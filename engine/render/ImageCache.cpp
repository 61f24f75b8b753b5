#include "engine/render/ImageCache.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"
#include "engine/render/SpanImage.h"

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

// The smallest box holding every pixel with some alpha; empty when there is none.
SDL_Rect VisibleBox(const SDL_Surface* s) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (p[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Trims see-through borders when that saves a tenth of the pixels: SDL walks every
// pixel of a blended copy, clear ones included.
SDL_Surface* Trim(SDL_Surface* img, SDL_Rect& box) {
  box = VisibleBox(img);
  if (box.w * box.h * 10 >= img->w * img->h * 9 || box.w == 0) {
    if (box.w != 0) box = {0, 0, img->w, img->h};
    return img;
  }
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) {
    box = {0, 0, img->w, img->h};
    return img;
  }
  SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(img, &box, part, nullptr);
  SDL_FreeSurface(img);
  return part;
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

// Spans are blended in the channel order of ARGB8888, four bytes a pixel.
bool SpansFit(const SDL_Surface* target) {
  const Uint32 f = target->format->format;
  return !SDL_MUSTLOCK(target) && (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

size_t PreparedKeyHash::operator()(const PreparedKey& k) const {
  size_t h = 0;
  Mix(h, k.id);
  Mix(h, (uint64_t(uint32_t(k.sx)) << 32) | uint32_t(k.sy));
  Mix(h, (uint64_t(uint32_t(k.sw)) << 32) | uint32_t(k.sh));
  Mix(h, (uint64_t(uint32_t(k.dw)) << 32) | uint32_t(k.dh));
  Mix(h, (uint64_t(k.rgba) << 16) | (uint64_t(k.flips) << 8) | k.additive);
  return h;
}

ImageCache::ImageCache(SDL_Renderer* renderer, SDL_Surface* target, uint32_t opaqueFormat, size_t budgetBytes)
    : renderer_(renderer), target_(target), opaqueFormat_(opaqueFormat), budget_(budgetBytes) {}

ImageCache::~ImageCache() {
  for (auto& [key, e] : entries_) Free(e);
}

void ImageCache::Free(PreparedImage& img) {
  if (img.texture) SDL_DestroyTexture(img.texture);
  if (img.surface) SDL_FreeSurface(img.surface);
  img.texture = nullptr;
  img.surface = nullptr;
  img.spans.reset();
}

const PreparedImage* ImageCache::Get(const ImageRegion& source, const PreparedKey& key, uint64_t frame,
                                     bool makeNow) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (!makeNow && !seenNow_.contains(key) && !seenBefore_.contains(key)) {
    seenNow_.insert(key);
    return nullptr;
  }
  // A frame that needs more than twice the budget (a special's swarm of sprites, each a
  // new size and colour) draws the rest straight from the sheets rather than keep them.
  if (bytes_ + size_t(key.dw) * size_t(key.dh) * 4 > 2 * budget_) return nullptr;
  PreparedImage img;
  if (!Make(source, key, img)) return nullptr;
  img.lastUsed = frame;
  bytes_ += img.bytes;
  return &entries_.emplace(key, img).first->second;
}

bool ImageCache::Make(const ImageRegion& source, const PreparedKey& key, PreparedImage& out) const {
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!img) return false;
  if (!Resample(source.surface, key, img)) {
    SDL_FreeSurface(img);
    return false;
  }
  Mirror(img, key.flips & 1, key.flips & 2);
  out.opaque = AllOpaque(img);
  SDL_Rect box{0, 0, img->w, img->h};
  if (!out.opaque) img = Trim(img, box);
  out.x = box.x, out.y = box.y, out.w = box.w, out.h = box.h;
  out.bytes = size_t(box.w) * box.h * 4 + 256;
  if (box.w == 0) {  // nothing to show: remember that, draw nothing
    SDL_FreeSurface(img);
    return true;
  }
  // An opaque image in the target's own format is copied row by row, the fastest path.
  if (out.opaque)
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(img, opaqueFormat_, 0)) {
      SDL_FreeSurface(img);
      img = same;
    }
  return Keep(img, key, out);
}

// Takes `img` into `out` as what this cache draws with, its blending fixed.
bool ImageCache::Keep(SDL_Surface* img, const PreparedKey& key, PreparedImage& out) const {
  const SDL_BlendMode mode = key.additive ? SDL_BLENDMODE_ADD : out.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (target_ && mode == SDL_BLENDMODE_BLEND && SpansFit(target_)) {
    out.spans = std::make_shared<const SpanImage>(img);
    out.bytes = out.spans->Bytes() + 256;
    SDL_FreeSurface(img);
    return true;
  }
  if (target_) {
    SDL_SetSurfaceBlendMode(img, mode);
    out.surface = img;
    return true;
  }
  out.texture = SDL_CreateTextureFromSurface(renderer_, img);
  SDL_FreeSurface(img);
  if (!out.texture) return false;
  SDL_SetTextureBlendMode(out.texture, mode);
  return true;
}

void ImageCache::EndFrame(uint64_t frame) {
  std::swap(seenBefore_, seenNow_);
  seenNow_.clear();
  if (frame % 60 == 0 || bytes_ > budget_) Evict(frame);
}

void ImageCache::Evict(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed <= kUnusedFrames) {
      ++it;
      continue;
    }
    bytes_ -= it->second.bytes;
    Free(it->second);
    it = entries_.erase(it);
  }
  if (bytes_ <= budget_) return;
  std::vector<std::pair<uint64_t, PreparedKey>> byAge;
  for (auto& [k, e] : entries_) byAge.emplace_back(e.lastUsed, k);
  std::sort(byAge.begin(), byAge.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [used, k] : byAge) {
    if (bytes_ <= budget_ * 3 / 4 || used == frame) break;
    auto it = entries_.find(k);
    bytes_ -= it->second.bytes;
    Free(it->second);
    entries_.erase(it);
  }
}

}  // namespace wg
