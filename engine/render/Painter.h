#pragma once
// Draws image regions and plain shapes on one SDL renderer, in logical pixels (origin
// top-left, y down). Engine-internal: the game never sees it.
//
// On the software renderer SDL blits fast only when it neither scales nor tints, so a
// draw that does either is served, from its second sighting on, by a prepared copy of
// the image at its final size and colour (ImageCache). Rotated draws go straight to SDL.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/runtime/Affine.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wg {

class ImageCache;

enum class Blend { Alpha, Additive };

// A region of a source image: an atlas sheet, a rendered text, a generated disc.
struct ImageRegion {
  SDL_Surface* surface = nullptr;
  uint64_t id = 0;  // names the surface's content; never reused
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  // every pixel of the region has full alpha
};

struct PainterStats {
  int draws = 0, culled = 0, direct = 0, prepared = 0, rotated = 0, fills = 0;
};

class Painter {
 public:
  // `targetFormat`: the pixel format opaque prepared images are converted to.
  Painter(SDL_Renderer* renderer, bool software, uint32_t targetFormat, int width, int height);
  ~Painter();
  Painter(const Painter&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  bool Software() const { return software_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  void BeginFrame();
  void EndFrame();
  const PainterStats& Stats() const { return stats_; }

  void Clear(Color c);
  // `toScreen` maps the region's unit square (u right, v down) onto the screen.
  void Draw(const ImageRegion& image, const Affine& toScreen, Color tint, Blend blend = Blend::Alpha);
  // The unit square mapped by `toScreen`, filled with a plain colour.
  void Fill(const Affine& toScreen, Color color, Blend blend = Blend::Alpha);

  // Clipping to screen rectangles; nested clips intersect.
  void PushClip(const Rect& screen);
  void PopClip();
  // False when `screen` cannot show (outside the view or the clip).
  bool Visible(const Rect& screen) const;

  // A white disc with a soft rim, `diameter` pixels wide (particles without a frame).
  ImageRegion Disc(int diameter);

  static uint64_t NewImageId();

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* TextureOf(const ImageRegion& image);
  void DrawDirect(const ImageRegion& image, const Rect& dst, bool flipX, bool flipY, Color tint, Blend blend);
  void DrawRotated(const ImageRegion& image, const Affine& m, Color tint, Blend blend);
  void FillRotated(const Affine& m, Color color, Blend blend);
  void ApplyClip();
  void DropUnusedTextures();

  SDL_Renderer* renderer_;
  bool software_;
  int width_, height_;
  uint64_t frame_ = 0;
  PainterStats stats_;
  std::unique_ptr<ImageCache> cache_;
  std::unordered_map<uint64_t, Texture> textures_;
  std::unordered_map<int, std::pair<SDL_Surface*, uint64_t>> discs_;
  std::vector<Rect> clips_;
};

// Pixel edges of a screen-space box, rounded the same way everywhere so that tiles
// placed edge to edge meet without gaps.
Rect SnapToPixels(const Rect& r);

}  // namespace wg
