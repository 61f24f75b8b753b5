#include "engine/runtime/FramePassList.h"

#include <algorithm>

namespace wg {

size_t FramePassList::Find(uint64_t order) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), order, [](const Entry& e, uint64_t o) { return e.order < o; });
  return static_cast<size_t>(it - entries_.begin());
}

void FramePassList::Add(Component* c, uint64_t order) {
  const size_t at = Find(order);
  if (at < entries_.size() && entries_[at].order == order) {
    entries_[at].component = c;  // re-listed: it keeps its place
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, c});
  // Listed behind the walk: the walk stays on the component it is calling.
  if (walking_ && at <= cursor_) ++cursor_;
}

void FramePassList::Remove(uint64_t order) {
  const size_t at = Find(order);
  if (at >= entries_.size() || entries_[at].order != order) return;
  entries_[at].component = nullptr;  // a hole, so a walk in progress keeps its place
  holes_ = true;
}

void FramePassList::Compact() {
  if (walking_ || !holes_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                 entries_.end());
  holes_ = false;
}

size_t FramePassList::Size() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.component != nullptr; }));
}

}  // namespace wg
