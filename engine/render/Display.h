#pragma once
// The app's only way to video: a resizable window, or a headless software renderer on a
// 1280x720 surface whose pixels are the same on every run and every machine.
//
// A frame: Render(scene) draws it (clear to the main camera's background, world sprites,
// particles and world-space canvases through the main camera, then screen-space canvases,
// then the on-screen touch controls); SavePNG may read it; Present() shows it.
//
// Drawing happens at the logical size, 1280x720. In a window that picture is scaled into
// the largest rectangle of the same shape and centred, with black bars (letterbox).
#include <cstdint>
#include <string>

#include "engine/runtime/Math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace wg {

class Scene;
struct PainterStats;

struct DisplayMode {
  bool headless = true;
  int width = 1280;  // the window's first size (the logical size is always 1280x720)
  int height = 720;
  std::string title = "Wish Gems";
  // The player's choice of renderer: "auto", "accelerated" or "software" (WG_RENDERER
  // overrides it). Auto takes the GPU unless its driver draws on the CPU.
  std::string renderer = "auto";
};

struct Pixel {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

class Display {
 public:
  // Window mode needs a video device; false (with a warning) when none can be opened.
  static bool Open(const DisplayMode& mode);
  static void Close();
  static bool IsOpen();
  static bool IsHeadless();

  static void Render(Scene& scene);
  // Text in a dark box at the left, under the HUD, over the frame drawn last (the F3
  // figures).
  static void DrawOverlay(const std::string& text);
  // Shows the frame (window mode); a screenshot asked for since is written first.
  static void Present();
  // Writes the frame drawn last as PNG. Call it after Render and before Present.
  static bool SavePNG(const std::string& path);
  // Writes the next presented frame (F12).
  static void SaveScreenshot(const std::string& path);
  static void ToggleFullscreen();  // F11
  static bool IsFullscreen();

  // Window coordinates to logical pixels (top-left origin), letterbox included; the
  // identity when headless.
  static Vec2 WindowToLogical(int x, int y);
  // One pixel of the frame drawn last (logical coordinates), for tests and checks.
  static Pixel ReadPixel(int x, int y);
  static const PainterStats& Stats();
  // "software", or the GPU renderer and its driver ("opengl: Mesa Intel(R) ...").
  static const std::string& RendererName();

  // Engine-internal.
  static SDL_Renderer* Renderer();
  static SDL_Window* Window();
};

}  // namespace wg
