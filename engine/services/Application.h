#pragma once
// The app as the game sees it: the target frame rate, full screen, and the focus
// going away and coming back (another window, the share sheet, a web page), which every
// listener hears in the order it subscribed.
#include <functional>
#include <vector>

#include "engine/runtime/Handle.h"

namespace wg {

class Application {
 public:
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int TargetFrameRate() { return targetFrameRate_; }

  // Full screen as the player chose it; the app applies it and keeps it.
  static void SetFullscreen(bool on) { fullscreen_ = on; }
  static bool Fullscreen() { return fullscreen_; }

  static bool HasFocus() { return focused_; }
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
  static inline int targetFrameRate_ = 60;
  static inline bool focused_ = true;
  static inline bool fullscreen_ = false;
  static inline std::vector<Listener> listeners_;
};

}  // namespace wg
