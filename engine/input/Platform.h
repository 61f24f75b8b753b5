#pragma once
// The one place that drains SDL's event queue. Keyboard, gamepads, the mouse and fingers
// become wg::Input keys and touches; window requests become flags the app reads.
//
// The mouse is touch 0 while its left button is held and the pointer while it hovers;
// fingers are touches 1, 2, ... in the order they land (ids are reused once free).
#include <functional>

#include "engine/runtime/Math.h"

union SDL_Event;

namespace wg {

class Platform {
 public:
  // Window coordinates (pixels of the window) to logical 1280x720 pixels, letterbox
  // included. Without a mapper window coordinates pass through unchanged.
  using WindowMapper = std::function<Vec2(int x, int y)>;

  static constexpr float kStickDeadZone = 0.3f;  // share of full tilt that moves nothing
  static constexpr Vec2 kLogicalSize{1280, 720};

  // Opens the gamepad subsystem (gamepads present now arrive as hot-plug events). False
  // when it is not available; keyboard, mouse and touch work either way.
  static bool Init();
  static void Shutdown();

  static void PollEvents();
  static void HandleEvent(const SDL_Event& e);
  static void SetWindowMapper(WindowMapper mapper);

  static bool QuitRequested();
  // The game asks to close (a quit button); the run ends after the current frame.
  static void RequestQuit();
  // The window has the keyboard focus (true until it first loses it).
  static bool WindowFocused();
  // F11 and F12, pressed since the last call.
  static bool ConsumeFullscreenToggle();
  static bool ConsumeScreenshotRequest();
  // F3 (the frame-time overlay), pressed since the last call.
  static bool ConsumeStatsToggle();

  // Lets go of everything the devices hold and forgets the flags (tests, scene reloads).
  static void Reset();
};

}  // namespace wg
