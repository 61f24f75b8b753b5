#pragma once
// Runs every timed sequence of a scene; entries are slots with generations so stale
// handles stop nothing.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Sequence.h"

namespace wg {

class Component;

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  // Adopts the coroutine and runs it to its first wait at once.
  SequenceHandle Start(Component* owner, Sequence seq, bool stopOnDeactivate);
  void Stop(SequenceHandle handle);
  bool IsRunning(SequenceHandle handle) const;
  void StopAll(const Component* owner, bool onlyDeactivatable);
  void Clear();
  // Resumes every sequence whose wait is over. Called once per frame.
  void ResumeAll();
  size_t Count() const { return live_; }

 private:
  struct Entry {
    Sequence::CoHandle co;
    HandleBase owner;
    const Component* ownerPtr = nullptr;
    uint32_t generation = 1;
    bool stopOnDeactivate = true;
    bool running = false;
    bool stopRequested = false;
  };
  bool Ready(Entry& e) const;
  void Resume(uint32_t index);
  void Free(uint32_t index);

  std::vector<Entry> entries_ = std::vector<Entry>(1);  // slot 0 stays empty
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace wg
