#pragma once
// Sprite atlases: art/<name>.json (frames, durations, pivots, tags; meta "ppu") plus its
// PNG, found through AssetPaths. Loaded once per name and shared by every renderer.
//
// Sheets are big and a level draws few of their frames, so each frame drawn gets a copy
// of its own pixels, and a sheet read from disk is let go once no new frame has been cut
// from it for a while; it is read again if another frame is wanted.
//
// Pivot convention of the atlas format: a fraction of the frame measured from its top-left
// corner (0.5, 0.5 is the centre; y 1 is the bottom edge).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Math.h"

struct SDL_Surface;

namespace wg {

struct AtlasFrame {
  std::string name;  // "Idle/0"
  int x = 0, y = 0, w = 0, h = 0;
  Vec2 pivot{0.5f, 0.5f};
  int durationMs = 100;
  bool opaque = false;  // every pixel has full alpha (known once the image is loaded)
  int solidRows = 0;    // rows at its bottom whose every pixel has full alpha (likewise)
};

struct AtlasTag {
  std::string name;
  int from = 0, to = 0;
};

// One frame's pixels, cut from the sheet; `id` names them for caches, never reused.
struct FrameImage {
  SDL_Surface* surface = nullptr;
  uint64_t id = 0;
  uint64_t lastUsed = 0;  // the frame count when it was last asked for
};

class Atlas {
 public:
  Atlas(std::string name, std::vector<AtlasFrame> frames, float ppu);
  ~Atlas();
  Atlas(const Atlas&) = delete;

  const std::string& Name() const { return name_; }
  float PixelsPerUnit() const { return ppu_; }
  const std::vector<AtlasFrame>& Frames() const { return frames_; }
  const std::vector<AtlasTag>& Tags() const { return tags_; }
  const AtlasFrame* Find(std::string_view frame) const;
  // Never reused, so caches keyed by it cannot mistake a reloaded atlas for an old one.
  uint64_t Id() const { return id_; }

  // The frame's own pixels (w x h, the sheet's format), cut on first use; an empty image
  // when the sheet cannot be read or the frame is empty.
  const FrameImage& Image(const AtlasFrame& frame) const;
  // True when drawing `frame` needs the sheet read first.
  bool NeedsSheet(const AtlasFrame& frame) const;
  // The sheet's pixels (ARGB8888 or ABGR8888), read from the PNG when not in memory; null
  // if unreadable.
  SDL_Surface* Surface() const;
  // True while the sheet is in memory (or found unreadable).
  bool Decoded() const;
  // Reads the sheets of these atlases that are not read yet, side by side.
  static void DecodeAll(const std::vector<const Atlas*>& atlases);
  // Once a frame: lets go of sheets read from disk that no frame was cut from lately, and
  // now and then of frames not drawn for a long while (cut again when drawn again).
  static void EndFrame();
  // How many frames a sheet stays after the last frame cut from it.
  static constexpr uint64_t kSheetIdleFrames = 120;
  // How many frames a cut frame of a sheet read from disk stays undrawn, and how often
  // they are looked at.
  static constexpr uint64_t kFrameIdleFrames = 1800;
  static constexpr uint64_t kFrameSweepEvery = 600;

  // --- the library -------------------------------------------------------------------
  // The atlas of that name; null (with one warning per name) when it cannot be loaded.
  static const Atlas* Get(std::string_view name);
  // A frame of an atlas; null (with one warning per frame) when either is missing.
  static const AtlasFrame* GetFrame(std::string_view atlas, std::string_view frame);
  // Registers an atlas made in memory (tests, generated shapes); takes the surface.
  static const Atlas* Register(std::string name, SDL_Surface* surface, std::vector<AtlasFrame> frames,
                               float ppu = 64);
  // Forgets every atlas and every warning given.
  static void ClearAll();
  // Changes whenever an atlas is registered or forgotten: cached frame pointers check it.
  static uint64_t Generation();

 private:
  friend struct AtlasLoader;
  void SetImagePath(std::string path) { imagePath_ = std::move(path); }
  void SetTags(std::vector<AtlasTag> tags) { tags_ = std::move(tags); }
  void AdoptSurface(SDL_Surface* surface) const;
  void Take(SDL_Surface* raw) const;
  void MarkOpaqueFrames() const;
  void ReleaseSheet() const;
  void ReleaseIdleFrames(uint64_t now) const;
  bool Reloadable() const { return !imagePath_.empty(); }

  std::string name_;
  mutable std::vector<AtlasFrame> frames_;  // opaque flags are filled in on load
  std::vector<AtlasTag> tags_;
  std::unordered_map<std::string_view, size_t> index_;
  float ppu_;
  uint64_t id_;
  std::string imagePath_;
  mutable SDL_Surface* surface_ = nullptr;
  mutable bool triedLoad_ = false;
  mutable bool opaqueKnown_ = false;
  mutable std::vector<FrameImage> images_;  // by frame index
  mutable uint64_t lastCut_ = 0;            // the frame count when a frame was last cut
};

}  // namespace wg
