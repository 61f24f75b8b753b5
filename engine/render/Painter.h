#pragma once
// Draws image regions and plain shapes on one SDL renderer, in logical pixels (origin
// top-left, y down). Engine-internal: the game never sees it.
//
// On the software renderer SDL blits fast only when it neither scales nor tints, so such
// draws are served, once seen twice, by prepared copies of the image at their final size
// and colour (ImageCache); headless, those copies are blitted straight onto the target
// surface, see-through ones as runs of pixels (SpanImage), and a see-through tint fades
// the copy made at full alpha. Rotated draws go to SDL as they are.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/runtime/Affine.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wg {

class ImageCache;
struct PreparedImage;

enum class Blend { Alpha, Additive };

// How exactly a tint must be kept. Quantized tints (5 bits a channel) suit many small,
// short-lived, ever-changing draws (particles): they reuse a bounded set of prepared copies.
enum class Tinting { Exact, Quantized };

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
  // `target`: the surface the renderer draws on, when there is one (headless);
  // `targetFormat`: its pixel format, which opaque prepared images take.
  Painter(SDL_Renderer* renderer, bool software, SDL_Surface* target, uint32_t targetFormat, int width, int height);
  ~Painter();
  Painter(const Painter&) = delete;

  bool Software() const { return software_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint64_t Frame() const { return frame_; }
  // The screen box that can show now: the view, or the current clip.
  Rect VisibleBox() const;

  void BeginFrame();
  // Everything drawn reaches the target (call before reading pixels).
  void Flush();
  void EndFrame();
  const PainterStats& Stats() const { return stats_; }

  // Fills the view; skipped when the first thing drawn covers the view with solid pixels.
  void Clear(Color c);
  // `toScreen` maps the region's unit square (u right, v down) onto the screen.
  void Draw(const ImageRegion& image, const Affine& toScreen, Color tint, Blend blend = Blend::Alpha,
            Tinting tinting = Tinting::Exact);
  // The unit square mapped by `toScreen`, filled with a plain colour.
  void Fill(const Affine& toScreen, Color color, Blend blend = Blend::Alpha);

  // Clipping to screen rectangles; nested clips intersect.
  void PushClip(const Rect& screen);
  void PopClip();
  // Clips to the rows above `hiddenBelow`, which are drawn over with solid pixels later
  // this frame, so a draw that covers the rest still counts as covering the view. PopClip
  // ends it.
  void PushOcclusion(float hiddenBelow);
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
  struct Solid {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;  // the same block for the renderer (software window)
    uint64_t lastUsed = 0;
  };
  // Image id and region (all 0 for a whole sheet).
  using TextureKey = std::tuple<uint64_t, int, int, int, int>;
  SDL_Texture* TextureOf(const ImageRegion& image, SDL_Rect& src);
  void DrawTiled(const ImageRegion& image, const Rect& dst, const Affine& m, Color tint, Blend blend, Tinting tinting);
  bool WorthPreparing(const ImageRegion& image, bool plain, Blend blend) const;
  // `alpha` below 255: faded (only prepared for a surface, with alpha blending).
  void DrawPrepared(const PreparedImage& p, const Rect& dst, uint8_t alpha = 255);
  void BlitDirect(const ImageRegion& image, const Rect& dst, Color tint, Blend blend);
  void DrawDirect(const ImageRegion& image, const Rect& dst, bool flipX, bool flipY, Color tint, Blend blend);
  void DrawRotated(const ImageRegion& image, const Affine& m, Color tint, Blend blend);
  void FillRotated(const Affine& m, Color color, Blend blend);
  void FillSolid(const Rect& dst, Color color, Blend blend);
  // The kept block of colour `rgb`, at least w x h.
  Solid* SolidBlock(uint32_t rgb, int w, int h);
  // Before anything reaches the target: the clear still owed, unless `covering` is true.
  void Settle(bool covering = false);
  bool CoversView(const Rect& dst) const;
  void ApplyClip();
  void DropUnusedTextures();
  // How many frames a texture may go unused before it is dropped.
  static uint64_t KeepFrames(const TextureKey& key);

  SDL_Renderer* renderer_;
  bool software_;
  SDL_Surface* target_;
  uint32_t targetFormat_;
  int width_, height_;
  uint64_t frame_ = 0;
  PainterStats stats_;
  std::optional<Color> pendingClear_;
  std::unique_ptr<ImageCache> cache_;
  std::map<TextureKey, Texture> textures_;
  std::unordered_map<uint32_t, Solid> solids_;  // plain colour blocks, by colour
  std::unordered_map<int, std::pair<SDL_Surface*, uint64_t>> discs_;
  std::vector<Rect> clips_;
  bool occluding_ = false;  // the only clip is an occlusion's
};

// The screen box that `m` maps the unit square onto.
Rect UnitSquareBox(const Affine& m);

// True when `m` neither rotates nor shears.
bool IsAxisAligned(const Affine& m);

// Pixel edges of a screen-space box, rounded the same way everywhere so that tiles
// placed edge to edge meet without gaps.
Rect SnapToPixels(const Rect& r);

}  // namespace wg
