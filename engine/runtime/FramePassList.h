#pragma once
// The components one frame pass calls (FixedUpdate, Update or LateUpdate): the live,
// started ones whose type has the call, kept in creation order, so the pass visits only
// those that have work. Components may be listed and unlisted during a walk: one listed
// behind the walk waits for the next pass, one listed ahead is still reached this pass.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wg {

class Component;

class FramePassList {
 public:
  void Add(Component* c, uint64_t order);
  void Remove(uint64_t order);
  // Calls `f` on every listed component in creation order.
  template <class F>
  void ForEach(F&& f);
  // Drops the holes that removals leave; does nothing during a walk.
  void Compact();
  size_t Size() const;

 private:
  struct Entry {
    uint64_t order;
    Component* component;  // null once removed, until Compact
  };
  size_t Find(uint64_t order) const;

  std::vector<Entry> entries_;
  size_t cursor_ = 0;
  bool walking_ = false;
  bool holes_ = false;
};

template <class F>
void FramePassList::ForEach(F&& f) {
  // A nested walk (a frame run from inside a pass) keeps the outer walk's place.
  const size_t outerCursor = cursor_;
  const bool outerWalking = walking_;
  walking_ = true;
  for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
    if (Component* c = entries_[cursor_].component) f(c);
  cursor_ = outerCursor;
  walking_ = outerWalking;
}

}  // namespace wg
