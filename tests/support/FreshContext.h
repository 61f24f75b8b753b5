#pragma once
// Every test runs on an engine context of its own: time, input, the scene manager's
// loads, physics settings, caches and the level's run record all start as in a new
// process. tests/support/FreshContext.cpp installs one around each test; a test that
// needs a second fresh start inside itself makes a FreshContext of its own.
#include <memory>

#include "engine/runtime/EngineContext.h"

namespace wg::test {

class FreshContext {
 public:
  FreshContext() : context_(std::make_unique<EngineContext>()) {}
  EngineContext& Context() { return *context_; }

 private:
  std::unique_ptr<EngineContext> context_;
};

}  // namespace wg::test
