/*
 * Renders text to white ARGB surfaces and keeps them keyed by text and style, so a repeated string
 * costs one lookup. Render marks an entry with the current frame, EndFrame advances that frame and
 * drops entries long unused, and Shutdown frees everything. The cache owns the surfaces: a region
 * from Render points into it and must not be used after its entry is dropped.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/RenderSettings.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

constexpr uint64_t kUnusedFrames = 600;
constexpr int kMaxPixelSize = 400;

struct Entry {
  SDL_Surface* surface = nullptr;
  uint64_t id = 0;
  uint64_t lastUsed = 0;
};

// Unequal keys may share a hash; the map then compares text and style in full.
struct TextKeyHash {
  size_t operator()(const std::pair<std::string, TextStyle>& k) const {
    const TextStyle& s = k.second;
    return std::hash<std::string>{}(k.first) ^ (size_t(s.pixelSize) << 1) ^ (size_t(s.bold) << 12) ^
           (size_t(s.wrapWidth) << 14) ^ (size_t(s.align) << 30);
  }
};

struct State {
  bool ttfStarted = false;
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  std::set<std::string> warned;
  std::unordered_map<std::pair<std::string, TextStyle>, Entry, TextKeyHash> texts;
  uint64_t frame = 0;

  ~State() { Release(); }
  // Fonts must be closed before TTF_Quit. Clearing the maps and the flag makes a second call do
  // nothing, as when the destructor follows Shutdown.
  void Release() {
    for (auto& [k, e] : texts)
      if (e.surface) SDL_FreeSurface(e.surface);
    texts.clear();
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    fonts.clear();
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
  }
};

State& S() { return EngineContext::Current().Get<State>(); }

TTF_Font* Open(bool bold, int size) {
  State& s = S();
  // A failed open leaves a null slot, so the next call tries again, while `warned` keeps the log
  // to one line per path.
  auto& slot = s.fonts[{bold, size}];
  if (slot) return slot;
  if (!s.ttfStarted) {
    if (TTF_Init() != 0) {
      if (s.warned.insert("ttf").second) LogWarning(std::string("fonts unavailable: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfStarted = true;
  }
  const RenderSettings& rs = RenderSettings::Get();
  const std::string& path = bold ? rs.fontBold : rs.fontRegular;
  slot = TTF_OpenFont(path.c_str(), size);
  if (!slot && s.warned.insert(path).second) LogWarning("cannot open the font " + path + ": " + TTF_GetError());
  // The bold face missing: the regular one, emboldened.
  if (!slot && bold) {
    slot = TTF_OpenFont(rs.fontRegular.c_str(), size);
    if (slot) TTF_SetFontStyle(slot, TTF_STYLE_BOLD);
  }
  return slot;
}

SDL_Surface* RenderSurface(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Open(style.bold, std::clamp(style.pixelSize, 1, kMaxPixelSize));
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, int(style.align));
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(0, style.wrapWidth)));
  if (!raw || raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb;
}

}  // namespace

ImageRegion Fonts::Render(const std::string& text, const TextStyle& style) {
  if (text.empty() || style.pixelSize <= 0) return {};
  State& s = S();
  Entry& e = s.texts[{text, style}];
  e.lastUsed = s.frame;
  // The id is set even when rendering failed, so a failed text is not tried again until its entry
  // is dropped.
  if (!e.surface && !e.id) {
    e.surface = RenderSurface(text, style);
    e.id = Painter::NewImageId();
  }
  if (!e.surface) return {};
  return {e.surface, e.id, 0, 0, e.surface->w, e.surface->h, false};
}

void Fonts::EndFrame() {
  State& s = S();
  ++s.frame;
  if (s.frame % 120 != 0) return;
  std::erase_if(s.texts, [&](auto& kv) {
    // An entry last used at frame 10 is 590 old at the check on frame 600 and stays; at frame 720
    // it is 710 old and goes.
    if (s.frame - kv.second.lastUsed <= kUnusedFrames) return false;
    if (kv.second.surface) SDL_FreeSurface(kv.second.surface);
    return true;
  });
}

void Fonts::Shutdown() { S().Release(); }

}  // namespace wg
