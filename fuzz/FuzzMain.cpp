// The libFuzzer entry of one target; WG_FUZZ_TARGET names it ("map", "atlas", ...).
#include <cstdlib>

#include "fuzz/Targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const wg::fuzz::Target target = [] {
    auto t = wg::fuzz::TargetNamed(WG_FUZZ_TARGET);
    if (!t) std::abort();
    return *t;
  }();
  wg::fuzz::Run(target, data, size);
  return 0;
}
