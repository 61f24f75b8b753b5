#include "engine/render/Display.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/TilemapPass.h"
#include "engine/render/WorldPass.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace wg {
namespace {

constexpr int kW = static_cast<int>(Camera::kPixelWidth);
constexpr int kH = static_cast<int>(Camera::kPixelHeight);
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

struct State {
  bool open = false;
  bool headless = true;
  bool ownsVideo = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // the picture when drawn on the CPU (headless, software window)
  std::vector<uint32_t> own;       // software window: its pixels when not the window's own
  SDL_Texture* target = nullptr;   // window mode: the logical picture
  std::unique_ptr<Painter> painter;
  FrameContents contents;
  std::string pendingScreenshot;
  std::string rendererName = "software";
};

State& S() { return EngineContext::Current().Get<State>(); }

int SDLCALL WatchWheel(void*, SDL_Event* e) {
  if (e->type == SDL_MOUSEWHEEL) {
    const float dy = e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.preciseY : e->wheel.preciseY;
    if (WheelListener listen = CurrentWheelListener()) listen(dy);
  }
  return 1;
}

// Drawing on the CPU: onto `s.surface` through a software renderer.
bool OpenPicture() {
  State& s = S();
  s.renderer = s.surface ? SDL_CreateSoftwareRenderer(s.surface) : nullptr;
  if (!s.renderer) {
    LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
    return false;
  }
  s.painter = std::make_unique<Painter>(s.renderer, true, s.surface, kFormat, kW, kH);
  return true;
}

bool OpenHeadless() {
  State& s = S();
  s.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, kFormat);
  return OpenPicture();
}

SDL_Window* MakeWindow(const DisplayMode& mode, Uint32 flags = 0) {
  return SDL_CreateWindow(mode.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.width,
                          mode.height, SDL_WINDOW_RESIZABLE | flags);
}

// The renderer's name, and for GL renderers the GL driver's own ("llvmpipe (LLVM 15...)").
std::string DriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return name;
  using GetString = const unsigned char*(SDLCALL*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* gl = get ? get(kGlRenderer) : nullptr;
  return gl ? name + ": " + reinterpret_cast<const char*>(gl) : name;
}

// Without a GPU device node the only GL driver is a software one: no need to start it
// (its libraries alone cost tens of megabytes) to learn its name.
bool MayHaveGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

// A GPU renderer in a window that shows only once the renderer is kept.
bool OpenAccelerated(const DisplayMode& mode, RendererKind wanted) {
  State& s = S();
  s.window = MakeWindow(mode, SDL_WINDOW_HIDDEN);
  if (!s.window) return false;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (s.renderer) {
    s.rendererName = DriverName(s.renderer);
    if (KeepAccelerated(wanted, s.rendererName)) {
      SDL_ShowWindow(s.window);
      return true;
    }
    LogInfo("the GPU driver draws on the CPU (" + s.rendererName + "): using the software renderer");
    SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
  }
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  return false;
}

// A software window draws exactly as headless does, onto a surface of the logical size:
// the window's own surface when that has the picture's size and format (no copy to show
// it), else pixels of its own copied onto the window's to show them. The window's surface
// must not go through GL (slow, and leaky under llvmpipe), which the hint prevents only if
// it is set before the window exists.
bool OpenSoftware(const DisplayMode& mode) {
  State& s = S();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  s.window = MakeWindow(mode);
  s.rendererName = "software";
  if (!s.window) return false;
  s.own.assign(size_t(kW) * kH, 0);
  s.surface = SDL_CreateRGBSurfaceWithFormatFrom(s.own.data(), kW, kH, 32, kW * 4, kFormat);
  return OpenPicture();
}

// Called before a frame is drawn: the window's surface is only ever replaced (after a
// resize) by asking for it, and no events are handled between drawing and showing.
void ChoosePixels() {
  State& s = S();
  if (!s.window || !s.surface || s.own.empty()) return;
  SDL_Surface* out = SDL_GetWindowSurface(s.window);
  const bool inPlace = out && out->w == kW && out->h == kH && out->format->format == kFormat &&
                       out->pitch == s.surface->pitch && !SDL_MUSTLOCK(out);
  s.surface->pixels = inPlace ? out->pixels : s.own.data();
}

bool MakeWindowRenderer(const DisplayMode& mode) {
  State& s = S();
  const RendererKind wanted = WantedRenderer(std::getenv("WG_RENDERER"), mode.renderer);
  const bool gpu = wanted == RendererKind::Accelerated || (wanted == RendererKind::Auto && MayHaveGpu());
  if (!gpu || !OpenAccelerated(mode, wanted)) return OpenSoftware(mode);
  s.target = SDL_CreateTexture(s.renderer, kFormat, SDL_TEXTUREACCESS_TARGET, kW, kH);
  if (!s.target) return false;
  SDL_SetTextureScaleMode(s.target, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(s.renderer, s.target);
  s.painter = std::make_unique<Painter>(s.renderer, false, nullptr, kFormat, kW, kH);
  return true;
}

bool OpenWindow(const DisplayMode& mode) {
  State& s = S();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogWarning(std::string("no video device: ") + SDL_GetError());
      return false;
    }
    s.ownsVideo = true;
  }
  if (!MakeWindowRenderer(mode)) {
    LogWarning(std::string("cannot open the window: ") + SDL_GetError());
    return false;
  }
  SDL_AddEventWatch(&WatchWheel, nullptr);
  return true;
}

// Where the logical picture goes inside an output of w x h.
SDL_Rect Letterbox(int w, int h) {
  const float scale = std::min(float(w) / kW, float(h) / kH);
  const int lw = int(kW * scale + 0.5f), lh = int(kH * scale + 0.5f);
  return {(w - lw) / 2, (h - lh) / 2, lw, lh};
}

// The logical picture as a surface of its own (window mode).
SDL_Surface* ReadTarget() {
  State& s = S();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, kFormat);
  if (out && SDL_RenderReadPixels(s.renderer, nullptr, kFormat, out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool WritePng(const std::string& path) {
  State& s = S();
  if (!s.open) return false;
  s.painter->Flush();
  SDL_Surface* shot = s.surface ? s.surface : ReadTarget();
  const bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) LogWarning("cannot write the screenshot " + path + ": " + IMG_GetError());
  if (shot && shot != s.surface) SDL_FreeSurface(shot);
  return ok;
}

// The software window's picture onto the window, letterboxed; nothing to copy when it
// was drawn in the window's own pixels.
void ShowSurface() {
  State& s = S();
  SDL_Surface* out = SDL_GetWindowSurface(s.window);
  if (!out) return;
  if (out->pixels == s.surface->pixels) {
    SDL_UpdateWindowSurface(s.window);
    return;
  }
  SDL_Rect box = Letterbox(out->w, out->h);
  if (box.w != out->w || box.h != out->h) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  if (box.w == kW && box.h == kH) SDL_BlitSurface(s.surface, nullptr, out, &box);
  else SDL_BlitScaled(s.surface, nullptr, out, &box);
  SDL_UpdateWindowSurface(s.window);
}

}  // namespace

bool Display::Open(const DisplayMode& mode) {
  State& s = S();
  if (s.open) Close();
  s.headless = mode.headless;
  const bool ok = mode.headless ? OpenHeadless() : OpenWindow(mode);
  s.open = ok;
  if (!ok) Close();
  return ok;
}

void Display::Close() {
  State& s = S();
  if (!s.headless && s.window) {
    SDL_DelEventWatch(&WatchWheel, nullptr);
  }
  s.painter.reset();
  Fonts::Shutdown();
  if (s.target) SDL_DestroyTexture(s.target);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.surface) SDL_FreeSurface(s.surface);
  if (s.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s = State{};
}

bool Display::IsOpen() { return S().open; }
bool Display::IsHeadless() { return S().headless; }
SDL_Renderer* Display::Renderer() { return S().renderer; }
SDL_Window* Display::Window() { return S().window; }
const std::string& Display::RendererName() { return S().rendererName; }

const PainterStats& Display::Stats() {
  static const PainterStats none;
  return S().painter ? S().painter->Stats() : none;
}

void Display::Render(Scene& scene) {
  State& s = S();
  if (!s.open) return;
  ChoosePixels();
  Painter& p = *s.painter;
  p.BeginFrame();
  const std::vector<DrawPass*>& passes = DrawPasses();
  for (DrawPass* pass : passes) pass->Begin(scene);
  const Camera* cam = Camera::MainIn(scene);
  p.Clear(cam ? cam->backgroundColor : Color::Black());
  CollectFrame(scene, s.contents);
  if (cam) DrawWorld(p, s.contents, *cam);
  for (size_t i = 0; i < passes.size(); ++i) passes[i]->DrawScreen(p, scene, s.contents.overlay[i]);
  p.EndFrame();
  DropUnusedTileBlocks(p.Frame());
  Atlas::EndFrame();
  Fonts::EndFrame();
}

void Display::Present() {
  State& s = S();
  if (!s.open) return;
  if (!s.pendingScreenshot.empty()) {
    WritePng(s.pendingScreenshot);
    s.pendingScreenshot.clear();
  }
  s.painter->Flush();
  if (s.headless) return;
  if (s.surface) return ShowSurface();
  SDL_SetRenderTarget(s.renderer, nullptr);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  int w = kW, h = kH;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  const SDL_Rect box = Letterbox(w, h);
  SDL_RenderCopy(s.renderer, s.target, nullptr, &box);
  SDL_RenderPresent(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.target);
}

void Display::DrawOverlay(const std::string& text) {
  State& s = S();
  if (!s.open || text.empty()) return;
  TextStyle style;
  style.pixelSize = 16;
  const ImageRegion img = Fonts::Render(text, style);
  if (!img.surface) return;
  // Below the portrait and bars of the HUD, clear of the touch controls.
  constexpr float kX = 8, kY = 136, kPad = 8;
  Painter& p = *s.painter;
  p.Fill(Affine{img.w + 2 * kPad, 0, 0, img.h + 2 * kPad, kX, kY}, Color{0, 0, 0, 0.6f});
  p.Draw(img, Affine{float(img.w), 0, 0, float(img.h), kX + kPad, kY + kPad}, Color::White());
  p.Flush();
}

bool Display::SavePNG(const std::string& path) { return WritePng(path); }

void Display::SaveScreenshot(const std::string& path) { S().pendingScreenshot = path; }

void Display::ToggleFullscreen() {
  State& s = S();
  if (!s.window) return;
  const bool full = IsFullscreen();
  SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Display::IsFullscreen() {
  State& s = S();
  return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Vec2 Display::WindowToLogical(int x, int y) {
  State& s = S();
  if (!s.window) return {float(x), float(y)};
  int w = kW, h = kH;
  SDL_GetWindowSize(s.window, &w, &h);
  const SDL_Rect box = Letterbox(w, h);
  if (box.w <= 0 || box.h <= 0) return {float(x), float(y)};
  return {(x - box.x) * float(kW) / box.w, (y - box.y) * float(kH) / box.h};
}

Pixel Display::ReadPixel(int x, int y) {
  State& s = S();
  if (!s.open || x < 0 || y < 0 || x >= kW || y >= kH) return {};
  s.painter->Flush();
  Uint32 v = 0;
  if (s.surface) {
    v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.surface->pixels) + y * s.surface->pitch + x * 4);
  } else {
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(s.renderer, &one, kFormat, &v, 4);
  }
  return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
}

}  // namespace wg
