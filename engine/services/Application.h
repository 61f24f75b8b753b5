#pragma once
// The app as the game sees it: the target frame rate, full screen, and the focus
// going away and coming back (another window, the share sheet, a web page), which every
// listener hears in the order it subscribed.
#include <functional>
#include <vector>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Handle.h"

namespace wg {

class Application {
 public:
  static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
  static int TargetFrameRate() { return S().targetFrameRate; }

  // Full screen as the player chose it; the app applies it and keeps it.
  static void SetFullscreen(bool on) { S().fullscreen = on; }
  static bool Fullscreen() { return S().fullscreen; }

  static bool HasFocus() { return S().focused; }
  // Reports a change of focus; a report that changes nothing is dropped.
  static void ReportFocus(bool focused);
  // A listener bound to `owner` is dropped once the owner is gone.
  static void OnFocus(const Tracked* owner, std::function<void(bool)> fn);

  static void Reset();  // tests: focused, windowed, no listeners

 private:
  struct Listener {
    HandleBase owner;
    std::function<void(bool)> fn;
  };
  struct State {
    int targetFrameRate = 60;
    bool focused = true;
    bool fullscreen = false;
    std::vector<Listener> listeners;
  };
  static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace wg
