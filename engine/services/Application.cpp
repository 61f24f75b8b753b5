#include "engine/services/Application.h"

#include <algorithm>

namespace wg {

void Application::ReportFocus(bool focused) {
  State& s = S();
  if (focused == s.focused) return;
  s.focused = focused;
  std::erase_if(s.listeners, [](const Listener& l) { return !l.owner.GetTracked(); });
  const auto now = s.listeners;  // a listener may subscribe others
  for (const Listener& l : now)
    if (l.owner.GetTracked()) l.fn(focused);
}

void Application::OnFocus(const Tracked* owner, std::function<void(bool)> fn) {
  // Listeners of scenes that are gone go now, so a long run does not gather them.
  auto& listeners = S().listeners;
  std::erase_if(listeners, [](const Listener& l) { return !l.owner.GetTracked(); });
  listeners.push_back({HandleBase(owner), std::move(fn)});
}

void Application::Reset() { S() = State{}; }

}  // namespace wg
