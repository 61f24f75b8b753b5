#include "engine/services/Application.h"

#include <algorithm>

namespace wg {

void Application::ReportFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner.GetTracked(); });
  const auto now = listeners_;  // a listener may subscribe others
  for (const Listener& l : now)
    if (l.owner.GetTracked()) l.fn(focused);
}

void Application::OnFocus(const Tracked* owner, std::function<void(bool)> fn) {
  // Listeners of scenes that are gone go now, so a long run does not gather them.
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner.GetTracked(); });
  listeners_.push_back({HandleBase(owner), std::move(fn)});
}

void Application::Reset() {
  focused_ = true;
  targetFrameRate_ = 60;
  fullscreen_ = false;
  listeners_.clear();
}

}  // namespace wg
