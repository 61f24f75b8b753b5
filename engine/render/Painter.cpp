#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/ImageCache.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpanImage.h"

namespace wg {
namespace {

constexpr uint64_t kTextureUnusedFrames = 600;
// A region copied for the software renderer is cheap to copy again and many come and go
// (each animation frame seen once, before its prepared image takes over).
constexpr uint64_t kRegionUnusedFrames = 60;
// A large region (a frame of a special's animation) goes as soon as it is not drawn.
constexpr uint64_t kBigRegionUnusedFrames = 1;
constexpr int kBigRegionPixels = 256 * 256;
constexpr uint64_t kSolidUnusedFrames = 120;
// A draw of more pixels than this (a backdrop at a close zoom) goes as tiles of about
// kTile pixels, so that only the prepared copies of tiles that show are made and kept.
constexpr int kTiledAbove = 512 * 512;
constexpr int kTile = 256;  // a fade through many colours leaves many behind

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

Rect BoxOf(const Affine& m) { return UnitSquareBox(m); }

SDL_Rect ToSdl(const Rect& r) {
  return {static_cast<int>(r.xMin), static_cast<int>(r.yMin), static_cast<int>(r.Width()),
          static_cast<int>(r.Height())};
}

SDL_BlendMode ModeFor(Blend blend, bool opaque, Uint8 alpha) {
  if (blend == Blend::Additive) return SDL_BLENDMODE_ADD;
  return opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Our own blending takes 32-bit pixels in the order of ARGB8888.
bool BlendsInPlace(const SDL_Surface* target) {
  const Uint32 f = target->format->format;
  return !SDL_MUSTLOCK(target) && (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* MakeDisc(int d) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float r = d * 0.5f;
  for (int y = 0; y < d; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < d; ++x) {
      const float dist = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const Uint32 a = Byte(Clamp01(r - dist));
      row[x] = (a << 24) | 0xFFFFFF;
    }
  }
  return s;
}

bool RegionFits(const ImageRegion& r) {
  const SDL_Surface* s = r.surface;
  return !SDL_MUSTLOCK(s) && r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s->w && r.y + r.h <= s->h;
}

// The region as a surface of its own that shares the sheet's pixels.
SDL_Surface* RegionView(const ImageRegion& r) {
  SDL_Surface* s = r.surface;
  auto* px = static_cast<Uint8*>(s->pixels) + r.y * s->pitch + r.x * s->format->BytesPerPixel;
  return SDL_CreateRGBSurfaceWithFormatFrom(px, r.w, r.h, s->format->BitsPerPixel, s->pitch, s->format->format);
}

}  // namespace

Rect UnitSquareBox(const Affine& m) {
  Vec2 p = m.Apply({0, 0});
  Rect r{p.x, p.y, p.x, p.y};
  for (Vec2 uv : {Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) r.Include(m.Apply(uv));
  return r;
}

bool IsAxisAligned(const Affine& m) {
  const float eps = 1e-4f * (std::fabs(m.a) + std::fabs(m.d) + std::fabs(m.b) + std::fabs(m.c));
  return std::fabs(m.b) <= eps && std::fabs(m.c) <= eps;
}

Rect SnapToPixels(const Rect& r) {
  return {std::floor(r.xMin + 0.5f), std::floor(r.yMin + 0.5f), std::floor(r.xMax + 0.5f),
          std::floor(r.yMax + 0.5f)};
}

uint64_t Painter::NewImageId() {
  static uint64_t next = uint64_t(1) << 40;  // far from the atlas ids
  return next++;
}

Painter::Painter(SDL_Renderer* renderer, bool software, SDL_Surface* target, uint32_t targetFormat, int width,
                 int height)
    : renderer_(renderer), software_(software), target_(target), targetFormat_(targetFormat), width_(width),
      height_(height) {
  if (software_) {
    const size_t budget = size_t(std::max(8, RenderSettings::Get().imageCacheMegabytes)) << 20;
    cache_ = std::make_unique<ImageCache>(renderer, target, targetFormat, budget);
  }
}

Painter::~Painter() {
  cache_.reset();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [d, disc] : discs_) SDL_FreeSurface(disc.first);
  for (auto& [k, solid] : solids_) {
    if (solid.texture) SDL_DestroyTexture(solid.texture);
    SDL_FreeSurface(solid.surface);
  }
}

void Painter::BeginFrame() {
  ++frame_;
  stats_ = {};
  clips_.clear();
  ApplyClip();
}

void Painter::Flush() {
  Settle();
  SDL_RenderFlush(renderer_);
}

void Painter::EndFrame() {
  Flush();
  if (cache_) cache_->EndFrame(frame_);
  DropUnusedTextures();
}

uint64_t Painter::KeepFrames(const TextureKey& key) {
  const int w = std::get<3>(key), h = std::get<4>(key);
  if (w == 0) return kTextureUnusedFrames;  // a whole sheet
  return w * h >= kBigRegionPixels ? kBigRegionUnusedFrames : kRegionUnusedFrames;
}

// Every frame, so big regions go at once; the blocks of colour twice a second.
void Painter::DropUnusedTextures() {
  std::erase_if(textures_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed <= KeepFrames(kv.first)) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  if (frame_ % 30 != 0) return;
  std::erase_if(solids_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kSolidUnusedFrames) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    SDL_FreeSurface(kv.second.surface);
    return true;
  });
}

void Painter::Clear(Color c) { pendingClear_ = c; }

void Painter::Settle(bool covering) {
  if (!pendingClear_) return;
  const Color c = *pendingClear_;
  pendingClear_.reset();
  if (covering) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(renderer_);
}

// Under an occlusion, the rows it leaves out are drawn over later: the rest is the view.
bool Painter::CoversView(const Rect& dst) const {
  if (!clips_.empty() && !(occluding_ && clips_.size() == 1)) return false;
  const float bottom = clips_.empty() ? float(height_) : clips_.back().yMax;
  return dst.xMin <= 0 && dst.yMin <= 0 && dst.xMax >= width_ && dst.yMax >= bottom;
}

// A GPU takes whole sheets (fewer textures, fewer switches). The software renderer copies
// what it is given into a texture of its own, so it gets only the regions drawn, not a
// second copy of every sheet that shows; `src` is where the region lies in the texture.
SDL_Texture* Painter::TextureOf(const ImageRegion& image, SDL_Rect& src) {
  const bool region = software_ && RegionFits(image);
  const TextureKey key{image.id, region ? image.x : 0, region ? image.y : 0, region ? image.w : 0,
                       region ? image.h : 0};
  Texture& t = textures_[key];
  t.lastUsed = frame_;
  if (!t.texture) {
    SDL_Surface* view = region ? RegionView(image) : nullptr;
    t.texture = SDL_CreateTextureFromSurface(renderer_, view ? view : image.surface);
    if (view) SDL_FreeSurface(view);
    // Nearest, as the software renderer samples: linear filtering on a GPU blends in the
    // transparent texels beside a region, a dark seam where two images meet.
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
  }
  src = region ? SDL_Rect{0, 0, image.w, image.h} : SDL_Rect{image.x, image.y, image.w, image.h};
  return t.texture;
}

Rect Painter::VisibleBox() const { return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back(); }

bool Painter::Visible(const Rect& r) const {
  const Rect view = VisibleBox();
  if (view.Empty()) return false;
  return r.xMax > view.xMin && r.xMin < view.xMax && r.yMax > view.yMin && r.yMin < view.yMax &&
         !r.Empty();
}

void Painter::Draw(const ImageRegion& image, const Affine& m, Color tint, Blend blend, Tinting tinting) {
  if (!image.surface || image.w <= 0 || image.h <= 0 || tint.a <= 0) return;
  ++stats_.draws;
  if (!IsAxisAligned(m)) return DrawRotated(image, m, tint, blend);
  const Rect dst = SnapToPixels(BoxOf(m));
  if (!Visible(dst)) {
    ++stats_.culled;
    return;
  }
  const bool flipX = m.a < 0, flipY = m.d < 0;
  const int dw = int(dst.Width()), dh = int(dst.Height());
  if (cache_ && dw * dh > kTiledAbove && (image.w > 1 || image.h > 1))
    return DrawTiled(image, dst, m, tint, blend, tinting);
  uint32_t rgba = (uint32_t(Byte(tint.r)) << 24) | (Byte(tint.g) << 16) | (Byte(tint.b) << 8) | Byte(tint.a);
  if (tinting == Tinting::Quantized) {
    rgba = (rgba & 0xF8F8F8F8u) | ((rgba >> 5) & 0x07070707u);  // 5 bits a channel, 0 and 255 kept
    tint = {(rgba >> 24) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
  }
  const bool plain = dw == image.w && dh == image.h && !flipX && !flipY && rgba == 0xFFFFFFFFu;
  const bool exact = tinting == Tinting::Exact;
  // Under an exact see-through tint, the image prepared at full alpha is faded as it is
  // blended: a sprite or label keeps one prepared copy through a whole fade.
  const bool faded = exact && (rgba & 0xFF) != 0xFF;
  if (cache_ && (!faded || (target_ && blend == Blend::Alpha)) && WorthPreparing(image, plain, blend)) {
    const PreparedKey key{image.id, image.x, image.y, image.w, image.h, dw, dh, rgba | (faded ? 0xFFu : 0u),
                          uint8_t((flipX ? 1 : 0) | (flipY ? 2 : 0)), uint8_t(blend == Blend::Additive)};
    // A faded draw is prepared at once, so that it looks the same from its first frame; so
    // is an occluded one, since SDL moves its samples when it clips a scaled copy.
    if (const PreparedImage* p = cache_->Get(image, key, frame_, !exact || faded || occluding_)) {
      Settle(!faded && p->opaque && blend == Blend::Alpha && CoversView(dst));
      return DrawPrepared(*p, dst, faded ? uint8_t(rgba & 0xFF) : uint8_t(255));
    }
  }
  Settle(image.opaque && rgba == 0xFFFFFFFFu && blend == Blend::Alpha && CoversView(dst));
  DrawDirect(image, dst, flipX, flipY, tint, blend);
}

// Tile edges follow the source's columns and rows, rounded as one draw would place them.
void Painter::DrawTiled(const ImageRegion& image, const Rect& dst, const Affine& m, Color tint, Blend blend,
                        Tinting tinting) {
  const bool flipX = m.a < 0, flipY = m.d < 0;
  const int dw = int(dst.Width()), dh = int(dst.Height());
  const int nx = std::clamp((dw + kTile - 1) / kTile, 1, image.w);
  const int ny = std::clamp((dh + kTile - 1) / kTile, 1, image.h);
  Settle(image.opaque && tint.a >= 1 && blend == Blend::Alpha && CoversView(dst));
  // The i-th of n edges: in source pixels, and where it falls among `out` screen pixels.
  auto edge = [](int i, int n, int src, int out) {
    const int s = i * src / n;
    return std::pair{s, int(std::lround(double(s) * out / src))};
  };
  for (int j = 0; j < ny; ++j) {
    const auto [sy0, ly0] = edge(j, ny, image.h, dh);
    const auto [sy1, ly1] = edge(j + 1, ny, image.h, dh);
    const float y0 = flipY ? dst.yMax - float(ly1) : dst.yMin + float(ly0), h = float(ly1 - ly0);
    for (int i = 0; i < nx; ++i) {
      const auto [sx0, lx0] = edge(i, nx, image.w, dw);
      const auto [sx1, lx1] = edge(i + 1, nx, image.w, dw);
      const float x0 = flipX ? dst.xMax - float(lx1) : dst.xMin + float(lx0), w = float(lx1 - lx0);
      ImageRegion tile = image;
      tile.x += sx0, tile.y += sy0, tile.w = sx1 - sx0, tile.h = sy1 - sy0;
      const Affine place{flipX ? -w : w, 0, 0, flipY ? -h : h, flipX ? x0 + w : x0, flipY ? y0 + h : y0};
      if (w > 0 && h > 0) Draw(tile, place, tint, blend, tinting);
    }
  }
}

// A plain copy of a see-through image is SDL's fast case through the renderer, but
// blending a prepared copy's runs of pixels onto a surface is faster still; an opaque image is
// fastest from a copy in the target's own format.
bool Painter::WorthPreparing(const ImageRegion& image, bool plain, Blend blend) const {
  if (!plain) return true;
  if (image.opaque) return image.surface->format->format != targetFormat_;
  return target_ && blend == Blend::Alpha;
}

void Painter::DrawPrepared(const PreparedImage& p, const Rect& dst, uint8_t alpha) {
  ++stats_.prepared;
  SDL_Rect d{int(dst.xMin) + p.x, int(dst.yMin) + p.y, p.w, p.h};
  if (p.spans) {
    SDL_RenderFlush(renderer_);  // what the renderer still holds goes first
    p.spans->BlendOnto(target_, d.x, d.y, alpha);
  } else if (p.surface && alpha != 255) {  // opaque: faded through SDL, then as it was
    SDL_RenderFlush(renderer_);
    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(p.surface, alpha);
    SDL_BlitSurface(p.surface, nullptr, target_, &d);
    SDL_SetSurfaceAlphaMod(p.surface, 255);
    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
  } else if (p.surface) {
    SDL_RenderFlush(renderer_);
    SDL_BlitSurface(p.surface, nullptr, target_, &d);
  } else if (p.texture) {
    SDL_RenderCopy(renderer_, p.texture, nullptr, &d);
  }
}

void Painter::DrawDirect(const ImageRegion& image, const Rect& dst, bool flipX, bool flipY, Color tint,
                         Blend blend) {
  if (target_ && !flipX && !flipY && !SDL_MUSTLOCK(image.surface)) return BlitDirect(image, dst, tint, blend);
  SDL_Rect src;
  SDL_Texture* t = TextureOf(image, src);
  if (!t) return;
  ++stats_.direct;
  const Uint8 alpha = Byte(tint.a);
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureBlendMode(t, ModeFor(blend, image.opaque, alpha));
  const SDL_Rect d = ToSdl(dst);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip) SDL_RenderCopyEx(renderer_, t, &src, &d, 0, nullptr, SDL_RendererFlip(flip));
  else SDL_RenderCopy(renderer_, t, &src, &d);
}

// Onto a surface, straight from the image as the software renderer would copy it, but
// without a second copy of the image kept as its texture.
void Painter::BlitDirect(const ImageRegion& image, const Rect& dst, Color tint, Blend blend) {
  ++stats_.direct;
  SDL_RenderFlush(renderer_);  // what the renderer still holds goes first
  SDL_Surface* s = image.surface;
  const Uint8 alpha = Byte(tint.a);
  SDL_SetSurfaceColorMod(s, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetSurfaceAlphaMod(s, alpha);
  SDL_SetSurfaceBlendMode(s, ModeFor(blend, image.opaque, alpha));
  SDL_Rect src{image.x, image.y, image.w, image.h}, d = ToSdl(dst);
  if (d.w == src.w && d.h == src.h) SDL_BlitSurface(s, &src, target_, &d);
  else SDL_BlitScaled(s, &src, target_, &d);
}

void Painter::DrawRotated(const ImageRegion& image, const Affine& m, Color tint, Blend blend) {
  if (!Visible(BoxOf(m))) {
    ++stats_.culled;
    return;
  }
  SDL_Rect src;
  SDL_Texture* t = TextureOf(image, src);
  if (!t) return;
  Settle();
  ++stats_.rotated;
  const bool mirrored = m.Determinant() < 0;
  const float w = std::hypot(m.a, m.b), h = std::hypot(m.c, m.d);
  // Screen y runs down, so SDL's clockwise angle is the x axis's plain atan2.
  const double angle = std::atan2(mirrored ? -m.b : m.b, mirrored ? -m.a : m.a) / kDegToRad;
  const Vec2 c = m.Apply({0.5f, 0.5f});
  const SDL_FRect d{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  const Uint8 alpha = Byte(tint.a);
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureBlendMode(t, blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, t, &src, &d, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::Fill(const Affine& m, Color color, Blend blend) {
  if (color.a <= 0) return;
  ++stats_.fills;
  if (!IsAxisAligned(m)) return FillRotated(m, color, blend);
  // Only what can show: a backdrop far larger than the view would cost its whole size.
  const Rect view = VisibleBox();
  Rect dst = SnapToPixels(BoxOf(m));
  if (!Visible(dst)) return;
  dst = {std::max(dst.xMin, view.xMin), std::max(dst.yMin, view.yMin), std::min(dst.xMax, view.xMax),
         std::min(dst.yMax, view.yMax)};
  const Uint8 alpha = Byte(color.a);
  Settle(alpha == 255 && blend == Blend::Alpha && CoversView(dst));
  if (software_) return FillSolid(dst, color, blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend == Blend::Additive ? SDL_BLENDMODE_ADD
                                        : alpha == 255              ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), alpha);
  const SDL_Rect d = ToSdl(dst);
  SDL_RenderFillRect(renderer_, &d);
}

// SDL fills a rectangle pixel by pixel when it blends, but copies or blends a block of
// one colour much faster, so blended software fills draw part of a kept block of their
// colour; one block a colour, grown to the largest fill, so bars that change size and
// full-screen fades do not leave a block behind for every size. Opaque fills onto a
// surface are plain fills.
void Painter::FillSolid(const Rect& dst, Color color, Blend blend) {
  const int w = int(dst.Width()), h = int(dst.Height());
  const uint32_t rgb = (uint32_t(Byte(color.r)) << 16) | (Byte(color.g) << 8) | Byte(color.b);
  const Uint8 alpha = Byte(color.a);
  const SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD
                             : alpha == 255           ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND;
  SDL_Rect d = ToSdl(dst);
  if (target_ && mode == SDL_BLENDMODE_NONE) {
    SDL_RenderFlush(renderer_);
    SDL_FillRect(target_, &d, SDL_MapRGB(target_->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    return;
  }
  if (target_ && mode == SDL_BLENDMODE_BLEND && BlendsInPlace(target_)) {
    SDL_RenderFlush(renderer_);
    return BlendRect(target_, d, (uint32_t(alpha) << 24) | rgb);
  }
  Solid* solid = SolidBlock(rgb, w, h);
  if (!solid) return;
  const SDL_Rect src{0, 0, w, h};
  if (solid->texture) {
    SDL_SetTextureBlendMode(solid->texture, mode);
    SDL_SetTextureAlphaMod(solid->texture, alpha);
    SDL_RenderCopy(renderer_, solid->texture, &src, &d);
    return;
  }
  SDL_SetSurfaceBlendMode(solid->surface, mode);
  SDL_SetSurfaceAlphaMod(solid->surface, alpha);
  SDL_RenderFlush(renderer_);
  SDL_BlitSurface(solid->surface, &src, target_, &d);
}

Painter::Solid* Painter::SolidBlock(uint32_t rgb, int w, int h) {
  Solid& solid = solids_[rgb];
  solid.lastUsed = frame_;
  if (solid.surface && solid.surface->w >= w && solid.surface->h >= h) return &solid;
  if (solid.surface) {
    w = std::max(w, solid.surface->w), h = std::max(h, solid.surface->h);
    if (solid.texture) SDL_DestroyTexture(solid.texture);
    SDL_FreeSurface(solid.surface);
    solid = Solid{nullptr, nullptr, frame_};
  }
  solid.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, targetFormat_);
  if (!solid.surface) return nullptr;
  SDL_FillRect(solid.surface, nullptr, SDL_MapRGB(solid.surface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
  if (!target_) solid.texture = SDL_CreateTextureFromSurface(renderer_, solid.surface);
  return &solid;
}

void Painter::FillRotated(const Affine& m, Color color, Blend blend) {
  if (!Visible(BoxOf(m))) return;
  Settle();
  const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  SDL_Vertex v[4];
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.Apply(uv[i]);
    v[i] = {{p.x, p.y}, c, {uv[i].x, uv[i].y}};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::PushClip(const Rect& screen) {
  Rect r = SnapToPixels(screen);
  if (!clips_.empty()) {
    const Rect& top = clips_.back();
    r = {std::max(r.xMin, top.xMin), std::max(r.yMin, top.yMin), std::min(r.xMax, top.xMax),
         std::min(r.yMax, top.yMax)};
    r.xMax = std::max(r.xMax, r.xMin), r.yMax = std::max(r.yMax, r.yMin);
  }
  clips_.push_back(r);
  ApplyClip();
}

void Painter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  if (clips_.empty()) occluding_ = false;
  ApplyClip();
}

void Painter::PushOcclusion(float hiddenBelow) {
  const bool alone = clips_.empty();
  PushClip({0, 0, float(width_), hiddenBelow});
  occluding_ = alone;
}

void Painter::ApplyClip() {
  // Queued draws keep the clip they were queued under.
  SDL_RenderFlush(renderer_);
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) SDL_SetClipRect(target_, nullptr);
    return;
  }
  SDL_Rect r = ToSdl(clips_.back());
  // SDL reads an empty clip as "no clip"; a one-pixel clip off screen hides everything.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
  if (target_) SDL_SetClipRect(target_, &r);
}

ImageRegion Painter::Disc(int diameter) {
  diameter = std::clamp(diameter, 1, 512);
  auto& slot = discs_[diameter];
  if (!slot.first) slot = {MakeDisc(diameter), NewImageId()};
  return {slot.first, slot.second, 0, 0, diameter, diameter, false};
}

}  // namespace wg
