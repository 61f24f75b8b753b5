#include "engine/runtime/EngineContext.h"

#include <atomic>
#include <cassert>

namespace wg {
namespace {
EngineContext*& Innermost() {
  static EngineContext* current = nullptr;
  return current;
}
}  // namespace

EngineContext::EngineContext() : previous_(Innermost()) { Innermost() = this; }

EngineContext::~EngineContext() {
  assert(Innermost() == this && "contexts go in the reverse order they were made");
  // A state that reaches a gone one in its destructor makes it again; it goes next.
  while (!made_.empty()) {
    const size_t id = made_.back();
    made_.pop_back();
    parts_[id].reset();
  }
  Innermost() = previous_;
}

EngineContext& EngineContext::Current() {
  if (EngineContext* c = Innermost()) return *c;
  // Tools and benchmarks that make no context of their own use this one. It is never
  // destroyed, so code that runs during the process's exit still finds a context.
  static auto* process = new EngineContext;
  return *process;
}

size_t EngineContext::NextId() {
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace wg
