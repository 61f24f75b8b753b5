/*
 * Reads sprite sheets when first needed and hands out a separate pixel copy of each frame drawn,
 * so a large sheet can leave memory while its frames stay. Atlases live by name in a Library held
 * by the current engine context. Its frame counter, advanced by EndFrame, stamps each use and
 * decides what has gone idle. Image cuts from Surface, which reads the file once and not again
 * until ReleaseSheet resets it. Loading happens behind const methods through mutable members, so a
 * plain lookup or draw may read from disk.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/AtlasLoader.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

// One counter serves atlases and cut frames alike. It starts at 1, so the 0 in an empty FrameImage
// never equals a real id.
uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}

struct Library {
  uint64_t generation = 1;
  uint64_t frame = 0;  // counted by EndFrame
  std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases;
  // Holds atlas names as well as the atlas and frame pairs that GetFrame warned about.
  std::set<std::string, std::less<>> missing;  // names already warned about
};

Library& L() { return EngineContext::Current().Get<Library>(); }

void WarnOnce(const std::string& key, const std::string& message) {
  if (L().missing.insert(key).second) LogWarning(message);
}

// How many rows at the bottom of the frame have every pixel at full alpha.
int SolidBottomRows(const SDL_Surface* s, const AtlasFrame& f) {
  // A frame reaching outside the sheet counts as having no solid rows, which also keeps the loop
  // inside the pixels.
  if (f.x < 0 || f.y < 0 || f.x + f.w > s->w || f.y + f.h > s->h) return 0;
  for (int y = f.y + f.h - 1; y >= f.y; --y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    // Counts upwards from the bottom: in a frame 16 rows high whose lowest row with a clear pixel
    // is row 12, rows 13 to 15 are solid and the result is 3.
    for (int x = f.x; x < f.x + f.w; ++x)
      if ((row[x] >> 24) != 0xFF) return f.y + f.h - 1 - y;
  }
  return f.h;
}

// The frame's rectangle copied into a surface of its own; what lies outside the sheet
// stays clear.
SDL_Surface* Cut(SDL_Surface* sheet, const AtlasFrame& f) {
  // Made in the sheet's own format, so rows can be copied byte for byte at 4 bytes a pixel.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, sheet->format->format);
  if (!out) return nullptr;
  // For a frame at x -2 and 10 wide, copying starts at sheet column 0 and lands in column 2 of the
  // result.
  const int x0 = std::max(f.x, 0), x1 = std::min(f.x + f.w, sheet->w);
  const int y0 = std::max(f.y, 0), y1 = std::min(f.y + f.h, sheet->h);
  if (x1 - x0 < f.w || y1 - y0 < f.h) std::memset(out->pixels, 0, size_t(out->pitch) * size_t(out->h));
  SDL_LockSurface(sheet);
  // A frame wholly beside the sheet has x1 at or below x0; without that test its negative width
  // would become a huge byte count.
  for (int y = y0; x0 < x1 && y < y1; ++y) {
    const auto* from = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch + x0 * 4;
    auto* to = static_cast<Uint8*>(out->pixels) + (y - f.y) * out->pitch + (x0 - f.x) * 4;
    std::memcpy(to, from, size_t(x1 - x0) * 4);
  }
  SDL_UnlockSurface(sheet);
  return out;
}

}  // namespace

Atlas::Atlas(std::string name, std::vector<AtlasFrame> frames, float ppu)
    : name_(std::move(name)), frames_(std::move(frames)), ppu_(ppu > 0 ? ppu : 64), id_(NextId()) {
  // The keys are views into the names held by frames_, so that vector must not be resized nor its
  // names changed. Of two frames with the same name, the first is found.
  for (size_t i = 0; i < frames_.size(); ++i) index_.emplace(frames_[i].name, i);
}

Atlas::~Atlas() {
  if (surface_) SDL_FreeSurface(surface_);
  for (FrameImage& img : images_)
    if (img.surface) SDL_FreeSurface(img.surface);
}

const FrameImage& Atlas::Image(const AtlasFrame& f) const {
  static const FrameImage none;
  // The index comes from the address, so the argument must be an element of this atlas's own list;
  // a copy of a frame gets the empty image.
  const auto i = size_t(&f - frames_.data());
  if (&f < frames_.data() || i >= frames_.size() || f.w <= 0 || f.h <= 0) return none;
  if (images_.empty()) images_.resize(frames_.size());
  FrameImage& img = images_[i];
  // Stamped before the early return, so a frame that is drawn regularly never counts as idle.
  img.lastUsed = L().frame;
  if (img.surface) return img;
  SDL_Surface* sheet = Surface();
  if (!sheet) return img;
  img.surface = Cut(sheet, f);
  // Each cut gets a new id, so a cache cannot take pixels cut again for the ones that were freed.
  if (img.surface) img.id = NextId();
  lastCut_ = L().frame;
  return img;
}

bool Atlas::NeedsSheet(const AtlasFrame& f) const {
  const auto i = size_t(&f - frames_.data());
  const bool cut = i < images_.size() && images_[i].surface;
  // A sheet that could not be read counts as decoded, so it is not asked for again and again.
  return !cut && !Decoded() && f.w > 0 && f.h > 0;
}

void Atlas::ReleaseSheet() const {
  // An atlas registered from memory has no file to read back, so its sheet is kept.
  if (!surface_ || !Reloadable()) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  // Without this reset Surface would go on returning null after the release.
  triedLoad_ = false;
}

void Atlas::ReleaseIdleFrames(uint64_t now) const {
  if (!Reloadable()) return;
  for (FrameImage& img : images_) {
    // A frame last used 1800 frames ago stays, at 1801 it may go. As sweeps come every 600 frames,
    // it is freed 1801 to 2400 frames after its last use.
    if (!img.surface || now - img.lastUsed <= kFrameIdleFrames) continue;
    SDL_FreeSurface(img.surface);
    img = FrameImage{};
  }
}

void Atlas::EndFrame() {
  Library& lib = L();
  ++lib.frame;
  const bool sweep = lib.frame % kFrameSweepEvery == 0;
  for (auto& [name, atlas] : lib.atlases) {
    if (atlas->surface_ && lib.frame - atlas->lastCut_ > kSheetIdleFrames) atlas->ReleaseSheet();
    if (sweep) atlas->ReleaseIdleFrames(lib.frame);
  }
}

const AtlasFrame* Atlas::Find(std::string_view frame) const {
  auto it = index_.find(frame);
  return it == index_.end() ? nullptr : &frames_[it->second];
}

bool Atlas::Decoded() const { return surface_ || triedLoad_; }

// Each sheet is read on a thread of its own, then taken in here in order: the first frame
// of a level needs a handful of large sheets at once.
void Atlas::DecodeAll(const std::vector<const Atlas*>& atlases) {
  // Repeats are dropped, or two threads would read the same sheet and one result would be lost.
  std::vector<const Atlas*> todo;
  for (const Atlas* a : atlases)
    if (!a->Decoded() && std::find(todo.begin(), todo.end(), a) == todo.end()) todo.push_back(a);
  // A single sheet gains nothing from a thread; Surface reads it when it is needed.
  if (todo.size() < 2) return;
  IMG_Init(IMG_INIT_PNG);  // the loader's own set-up, once, before the threads
  // Sized in advance, so each thread writes to a slot of its own and the vector never moves under
  // them.
  std::vector<SDL_Surface*> raw(todo.size(), nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < todo.size(); ++i)
    threads.emplace_back([&raw, &todo, i] { raw[i] = IMG_Load(todo[i]->imagePath_.c_str()); });
  for (auto& t : threads) t.join();
  // Runs on the calling thread after all have joined, because taking a sheet in uses the library
  // and the log.
  for (size_t i = 0; i < todo.size(); ++i) todo[i]->Take(raw[i]);
}

void Atlas::Take(SDL_Surface* raw) const {
  triedLoad_ = true;
  if (!raw) {
    LogWarning("atlas " + name_ + ": cannot read " + imagePath_ + ": " + IMG_GetError());
    return;
  }
  AdoptSurface(raw);
}

SDL_Surface* Atlas::Surface() const {
  if (surface_ || triedLoad_) return surface_;
  // Set before the read, so a failure is reported once and later calls return null without
  // touching the disk.
  triedLoad_ = true;
  SDL_Surface* raw = IMG_Load(imagePath_.c_str());
  if (!raw) {
    LogWarning("atlas " + name_ + ": cannot read " + imagePath_ + ": " + IMG_GetError());
    return nullptr;
  }
  AdoptSurface(raw);
  return surface_;
}

void Atlas::AdoptSurface(SDL_Surface* surface) const {
  triedLoad_ = true;
  // Counts as a cut, so a sheet read ahead of its first use is not let go at the next EndFrame.
  lastCut_ = L().frame;
  // PNGs decode as ABGR: kept as they are, since converting briefly doubles the biggest
  // block of memory the game holds. Both keep alpha in the top byte.
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) {
    surface_ = surface;
  } else {
    // The surface passed in is owned here and freed either way. If the conversion fails, surface_
    // is null and triedLoad_ prevents another attempt.
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
  }
  if (surface_) MarkOpaqueFrames();
}

void Atlas::MarkOpaqueFrames() const {
  // The flags stay valid after the sheet is released, so a second read does not scan the pixels
  // again.
  if (opaqueKnown_) return;
  opaqueKnown_ = true;
  SDL_LockSurface(surface_);
  for (AtlasFrame& f : frames_) {
    f.solidRows = SolidBottomRows(surface_, f);
    // The height test keeps an empty frame, where both counts are 0, from passing as opaque.
    f.opaque = f.h > 0 && f.solidRows == f.h;
  }
  SDL_UnlockSurface(surface_);
}

const Atlas* Atlas::Get(std::string_view name) {
  auto& lib = L();
  if (auto it = lib.atlases.find(name); it != lib.atlases.end()) return it->second.get();
  // A name that failed once is not tried again until Register or ClearAll removes it from the set.
  if (lib.missing.contains(name)) return nullptr;
  std::string error;
  std::unique_ptr<Atlas> atlas = AtlasLoader::Load(std::string(name), error);
  if (!atlas) {
    WarnOnce(std::string(name), "atlas " + std::string(name) + ": " + error + "; its sprites are not drawn");
    return nullptr;
  }
  return lib.atlases.emplace(std::string(name), std::move(atlas)).first->second.get();
}

const AtlasFrame* Atlas::GetFrame(std::string_view atlas, std::string_view frame) {
  const Atlas* a = Get(atlas);
  if (!a) return nullptr;
  if (const AtlasFrame* f = a->Find(frame)) return f;
  // The line break keeps the pair from being confused with a plain atlas name in the shared set.
  std::string key = std::string(atlas) + "\n" + std::string(frame);
  WarnOnce(key, "atlas " + std::string(atlas) + " has no frame \"" + std::string(frame) + "\"");
  return nullptr;
}

const Atlas* Atlas::Register(std::string name, SDL_Surface* surface, std::vector<AtlasFrame> frames, float ppu) {
  auto atlas = std::make_unique<Atlas>(name, std::move(frames), ppu);
  if (surface) atlas->AdoptSurface(surface);
  auto& lib = L();
  lib.missing.erase(name);
  // Replacing an atlas of the same name destroys the old one and its frames, so holders of frame
  // pointers must learn of it. Loading through Get replaces nothing and leaves the number alone.
  ++lib.generation;
  auto& slot = lib.atlases[name];
  slot = std::move(atlas);
  return slot.get();
}

uint64_t Atlas::Generation() { return L().generation; }

void Atlas::ClearAll() {
  // Raised and not reset, so pointers cached before the clearing cannot appear current again.
  ++L().generation;
  L().atlases.clear();
  L().missing.clear();
}

}  // namespace wg
