/*
 * Keeps the registered passes sorted by order, beside a plain pointer list rebuilt at each
 * registration so that DrawPasses can hand it out by reference, and holds the single wheel
 * listener.
 */
#include "engine/render/DrawPass.h"

#include <algorithm>
#include <utility>

namespace wg {
namespace {

struct Registered {
  std::vector<std::pair<int, DrawPass*>> byOrder;
  std::vector<DrawPass*> passes;
  WheelListener wheel = nullptr;
};

// Function-local, so passes may register from other files' static init.
Registered& R() {
  static Registered r;
  return r;
}

}  // namespace

void RegisterDrawPass(DrawPass& pass, int order) {
  Registered& r = R();
  r.byOrder.emplace_back(order, &pass);
  // Stable, so passes of equal order stay in the order they were registered.
  std::stable_sort(r.byOrder.begin(), r.byOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  r.passes.clear();
  for (auto& [o, p] : r.byOrder) r.passes.push_back(p);
}

const std::vector<DrawPass*>& DrawPasses() { return R().passes; }

void SetWheelListener(WheelListener listener) { R().wheel = listener; }
WheelListener CurrentWheelListener() { return R().wheel; }

}  // namespace wg
