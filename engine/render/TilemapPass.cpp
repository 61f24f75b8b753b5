/*
 * Draws tile grids either cell by cell or from cached block images. DrawTilemap chooses the way
 * for each frame; the block way finds the visible cells, empties the map's cache if its content,
 * scale or tint changed, then makes the blocks it lacks and paints their bands. The cache lives in
 * the current EngineContext, keyed by component slot, and stamps blocks and maps with the
 * painter's frame number. DropUnusedTileBlocks uses those stamps to free what has gone unseen.
 */
#include "engine/render/TilemapPass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/Atlas.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/Painter.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

constexpr int kBlock = 16;              // cells a side
// The sweep acts on every 60th frame, so when called each frame it frees a block 121 to 180 frames
// after its last use.
constexpr uint64_t kUnusedFrames = 120;
// A block bigger than this (cells drawn large, at a close zoom) is not worth its memory:
// few cells show, and they are drawn one by one. Normal play has 1152-pixel blocks.
constexpr float kMaxBlockPixels = 1536.0f * 1536.0f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
// Halves round up on both sides of zero (-0.5 gives 0, 0.5 gives 1), so edges left of or above the
// origin round the same way as the others.
int Edge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// A horizontal strip of a block whose pixel rows are all solid or all not; clear rows
// are dropped. Solid strips copy row by row, the others blend.
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Band {
  SurfacePtr surface;
  uint64_t id = 0;
  int y = 0;
  bool opaque = false;
};

// `made` is set even when no band came out, so a block of empty cells is not built again on every
// frame.
struct Block {
  std::vector<Band> bands;
  bool made = false;
  uint64_t lastUsed = 0;
};

// cellW, cellH and rgb describe what the blocks were built with. drawnW and drawnH change on every
// upright software draw, blocks or not, and only tell whether the zoom held still.
struct MapBlocks {
  uint64_t content = 0;
  float cellW = 0, cellH = 0;
  float drawnW = 0, drawnH = 0;  // the cell size of the last frame drawn
  uint32_t rgb = 0;
  uint64_t lastUsed = 0;
  std::unordered_map<uint64_t, Block> blocks;

  void Clear() { blocks.clear(); }
};

struct Prepared {
  std::unordered_map<uint64_t, MapBlocks> maps;
};
std::unordered_map<uint64_t, MapBlocks>& Cache() { return EngineContext::Current().Get<Prepared>().maps; }

// FNV-1a over raw bytes; passing the previous result as `h` chains several pieces into one hash.
// The multiplication wraps, as unsigned arithmetic does.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Anything that changes the pixels of a block: the tiles, their frames, the atlas.
uint64_t ContentHash(const Tilemap& map, const Atlas& atlas) {
  uint64_t h = 14695981039346656037ull;
  const uint64_t id = atlas.Id();
  h = Fnv(h, &id, sizeof id);
  h = Fnv(h, &map.width, sizeof map.width);
  h = Fnv(h, map.tiles.data(), map.tiles.size() * sizeof(int));
  // The terminating zero is hashed too, so the names "ab", "c" and "a", "bc" give different input.
  for (const std::string& f : map.frames) h = Fnv(h, f.data(), f.size() + 1);
  return h;
}

// A frame that is not found stays in the list as null, which keeps the positions in step with the
// tile ids.
std::vector<const AtlasFrame*> ResolveFrames(const Tilemap& map, const Atlas& atlas) {
  std::vector<const AtlasFrame*> out;
  out.reserve(map.frames.size());
  for (const std::string& f : map.frames) out.push_back(Atlas::GetFrame(atlas.Name(), f));
  return out;
}

const AtlasFrame* FrameOf(const std::vector<const AtlasFrame*>& frames, int id) {
  return id > 0 && id <= int(frames.size()) ? frames[size_t(id - 1)] : nullptr;
}

// Cells whose boxes meet the visible part of the screen.
struct CellRange {
  int c0, c1, r0, r1;  // inclusive-exclusive
  bool Empty() const { return c0 >= c1 || r0 >= r1; }
};

// All four screen corners are mapped back, so a rotated map still gets every cell that may show.
// Local y from -5.5 to -2.2 gives rows 2 up to but not including 6. Clamping to the map can leave
// the range empty or reversed, which Empty() reports and the cell loops pass over.
CellRange VisibleCells(const Tilemap& map, const Affine& toScreen, const Rect& screen) {
  const Affine inv = toScreen.Inverse();
  Vec2 p = inv.Apply(screen.Min());
  Rect local{p.x, p.y, p.x, p.y};
  local.Include(inv.Apply(screen.Max()));
  local.Include(inv.Apply({screen.xMin, screen.yMax}));
  local.Include(inv.Apply({screen.xMax, screen.yMin}));
  // Local y runs up from the top edge; rows run down.
  return {std::max(0, int(std::floor(local.xMin))), std::min(map.width, int(std::ceil(local.xMax))),
          std::max(0, int(std::floor(-local.yMax))), std::min(map.height, int(std::ceil(-local.yMin)))};
}

void DrawCells(Painter& painter, const Tilemap& map, const Atlas& atlas, const Affine& toScreen) {
  const std::vector<const AtlasFrame*> frames = ResolveFrames(map, atlas);
  const CellRange r = VisibleCells(map, toScreen, painter.VisibleBox());
  for (int y = r.r0; y < r.r1; ++y)
    for (int x = r.c0; x < r.c1; ++x) {
      const AtlasFrame* f = FrameOf(frames, map.At(x, y));
      if (!f) continue;
      // Takes the unit square to the cell: (u, v) lands on (x + u, -y - v), as v runs down the
      // image and local y runs up.
      const Affine cell{1, 0, 0, -1, float(x), -float(y)};
      painter.Draw(FrameRegion(atlas, *f), toScreen * cell, map.color);
    }
}

enum class RowKind { Clear, Solid, Mixed };

// ANDing and ORing the pixels settles the whole row at once: the top byte of the OR is 0 only if
// every alpha is 0, and that of the AND is 255 only if every alpha is 255.
RowKind KindOfRow(const SDL_Surface* s, int y) {
  const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint32 all = 0xFFFFFFFFu, any = 0;
  for (int x = 0; x < s->w; ++x) all &= p[x], any |= p[x];
  if ((any >> 24) == 0) return RowKind::Clear;
  return (all >> 24) == 0xFF ? RowKind::Solid : RowKind::Mixed;
}

// Copies rows y0 up to but not including y1. If the surface cannot be created the band comes back
// without one, and DrawBlocks skips it.
Band MakeBand(SDL_Surface* whole, int y0, int y1, bool opaque) {
  Band b;
  b.y = y0;
  b.opaque = opaque;
  SDL_Rect rows{0, y0, whole->w, y1 - y0};
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, whole->w, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) return b;
  // With blending off the copy carries the alpha over unchanged instead of mixing the pixels into
  // the empty surface.
  SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(whole, &rows, part, nullptr);
  if (opaque)
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_RGB888, 0)) {
      SDL_FreeSurface(part);
      part = rgb;
    }
  b.surface.reset(part);
  b.id = Painter::NewImageId();
  return b;
}

// Cuts wherever the row kind changes. Ten clear rows, twenty solid and two mixed give a solid band
// at y 10 and a mixed one at y 30. The loop runs one step past the last row to close the final
// run.
std::vector<Band> SplitIntoBands(SDL_Surface* whole) {
  std::vector<Band> bands;
  int start = 0;
  RowKind kind = whole->h ? KindOfRow(whole, 0) : RowKind::Clear;
  for (int y = 1; y <= whole->h; ++y) {
    const RowKind next = y < whole->h ? KindOfRow(whole, y) : RowKind::Clear;
    if (y < whole->h && next == kind) continue;
    if (kind != RowKind::Clear) bands.push_back(MakeBand(whole, start, y, kind == RowKind::Solid));
    start = y;
    kind = next;
  }
  return bands;
}

// One block's pixels: its cells scaled into place, tinted; edges rounded from the map's
// corner so blocks and cells meet without gaps.
Block MakeBlock(const Tilemap& map, const Atlas& atlas, const std::vector<const AtlasFrame*>& frames, int bx,
                int by, float cw, float ch, const SDL_Rect& box) {
  Block b;
  b.made = true;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!whole) return b;
  for (int y = by * kBlock; y < std::min(map.height, (by + 1) * kBlock); ++y)
    for (int x = bx * kBlock; x < std::min(map.width, (bx + 1) * kBlock); ++x) {
      const AtlasFrame* f = FrameOf(frames, map.At(x, y));
      if (!f) continue;
      SDL_Surface* cell = atlas.Image(*f).surface;
      if (!cell) continue;
      // The cell surface belongs to the atlas, so the blend mode and tint set here are put back
      // after the blit; otherwise the map's colour would stay on it for later users.
      SDL_SetSurfaceBlendMode(cell, SDL_BLENDMODE_NONE);
      SDL_SetSurfaceColorMod(cell, Byte(map.color.r), Byte(map.color.g), Byte(map.color.b));
      SDL_Rect dst{Edge(x * cw) - box.x, Edge(y * ch) - box.y, 0, 0};
      // The size is the distance between two rounded edges, not a rounded width. Cells 10.4 pixels
      // wide have edges at 0, 10, 21 and 31, hence widths of 10, 11 and 10 with no gap.
      dst.w = Edge((x + 1) * cw) - box.x - dst.x;
      dst.h = Edge((y + 1) * ch) - box.y - dst.y;
      SDL_BlitScaled(cell, nullptr, whole, &dst);
      SDL_SetSurfaceColorMod(cell, 255, 255, 255);
      SDL_SetSurfaceBlendMode(cell, SDL_BLENDMODE_BLEND);
    }
  b.bands = SplitIntoBands(whole);
  SDL_FreeSurface(whole);
  return b;
}

// The slot's generation is part of the key, so a map that takes over a slot under a new generation
// does not inherit the old one's blocks. The entry is created on first use.
MapBlocks& CacheOf(const Tilemap& map) {
  return Cache()[(uint64_t(map.SlotIndex()) << 32) | map.SlotGeneration()];
}

// `m`'s blocks, emptied when what they show changed.
void Refresh(MapBlocks& m, const Tilemap& map, uint64_t content, float cw, float ch) {
  // Alpha is left out because it is applied when the bands are drawn: fading a map keeps its
  // blocks, while tinting it makes them again.
  const uint32_t rgb = (uint32_t(Byte(map.color.r)) << 16) | (Byte(map.color.g) << 8) | Byte(map.color.b);
  if (m.content != content || m.cellW != cw || m.cellH != ch || m.rgb != rgb) {
    m.Clear();
    m.content = content, m.cellW = cw, m.cellH = ch, m.rgb = rgb;
  }
}

void DrawBlocks(Painter& painter, MapBlocks& cache, const Tilemap& map, const Atlas& atlas, const Affine& toScreen) {
  const float cw = toScreen.a, ch = -toScreen.d;  // pixels a cell
  const CellRange r = VisibleCells(map, toScreen, painter.VisibleBox());
  if (r.Empty()) return;
  Refresh(cache, map, ContentHash(map, atlas), cw, ch);
  const std::vector<const AtlasFrame*> frames = ResolveFrames(map, atlas);
  // The map's corner is rounded once and every block is placed a whole number of pixels from it,
  // so scrolling by a fraction of a pixel neither opens seams nor calls for new blocks.
  const int ox = Edge(toScreen.tx), oy = Edge(toScreen.ty);
  // Visible rows 20 to 39 touch blocks 1 and 2: the division finds the first, and the loop stops
  // at the block starting on row 48.
  for (int by = r.r0 / kBlock; by * kBlock < r.r1; ++by)
    for (int bx = r.c0 / kBlock; bx * kBlock < r.c1; ++bx) {
      const int x0 = Edge(bx * kBlock * cw), y0 = Edge(by * kBlock * ch);
      const SDL_Rect box{x0, y0, Edge(std::min(map.width, (bx + 1) * kBlock) * cw) - x0,
                         Edge(std::min(map.height, (by + 1) * kBlock) * ch) - y0};
      if (box.w <= 0 || box.h <= 0) continue;
      Block& b = cache.blocks[(uint64_t(uint32_t(bx)) << 32) | uint32_t(by)];
      if (!b.made) b = MakeBlock(map, atlas, frames, bx, by, cw, ch, box);
      b.lastUsed = painter.Frame();
      for (const Band& band : b.bands) {
        if (!band.surface) continue;
        const ImageRegion img{band.surface.get(), band.id, 0, 0, band.surface->w, band.surface->h, band.opaque};
        const Affine place{float(img.w), 0, 0, float(img.h), float(ox + box.x), float(oy + box.y + band.y)};
        // The tint is already in the pixels, so only the map's alpha is passed on.
        painter.Draw(img, place, {1, 1, 1, map.color.a});
      }
    }
}

}  // namespace

void DrawTilemap(Painter& painter, const Tilemap& map, const Affine& toScreen) {
  const Atlas* atlas = map.atlas.empty() ? nullptr : Atlas::Get(map.atlas);
  if (!atlas || map.width <= 0 || map.height <= 0 || map.color.a <= 0) return;
  // Local y runs up and screen y down, so an unmirrored map has a negative d. This also makes both
  // cell sizes below positive.
  const bool upright = IsAxisAligned(toScreen) && toScreen.a > 0 && toScreen.d < 0;
  if (!painter.Software() || !upright) return DrawCells(painter, map, *atlas, toScreen);
  // Blocks are made for a cell size that holds: while the camera zooms, every frame would
  // make every block anew, so those frames draw the cells one by one.
  MapBlocks& m = CacheOf(map);
  const float cw = toScreen.a, ch = -toScreen.d;
  // The stored size starts at 0, so a map's first frame never holds and is drawn cell by cell;
  // blocks can start with the second frame at the same size.
  const bool holds = m.drawnW == cw && m.drawnH == ch;
  m.drawnW = cw, m.drawnH = ch;
  m.lastUsed = painter.Frame();
  // Cells of 72 pixels make blocks of 1152 a side and pass; 96 pixels gives 1536, exactly the
  // limit, and anything larger is drawn by cells.
  if (holds && cw * ch * kBlock * kBlock <= kMaxBlockPixels) DrawBlocks(painter, m, map, *atlas, toScreen);
  else DrawCells(painter, map, *atlas, toScreen);
}

// `frame` must run on the same count as Painter::Frame(): the ages are unsigned differences, and a
// stamp ahead of `frame` would wrap to a huge age.
void DropUnusedTileBlocks(uint64_t frame) {
  if (frame % 60 != 0) return;
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    MapBlocks& m = it->second;
    for (auto b = m.blocks.begin(); b != m.blocks.end();) {
      if (frame - b->second.lastUsed <= kUnusedFrames) {
        ++b;
        continue;
      }
      b = m.blocks.erase(b);
    }
    // A map drawn cell by cell still refreshes its own stamp, so it keeps its entry, and with it
    // the last drawn size, while its blocks age out.
    if (frame - m.lastUsed > kUnusedFrames) {
      m.Clear();
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wg
