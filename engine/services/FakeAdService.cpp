/*
 * Ends scripted loads at once or after loadPumps ticks; each waiting load keeps the fill value it
 * started with.
 */
#include "engine/services/FakeAdService.h"

namespace wg {

void FakeAdService::StartLoad(const std::shared_ptr<AdvertObject>& ad) {
  ++loadsStarted;
  if (loadPumps <= 0) return FinishLoad(ad, fill);
  pending_.push_back({ad, loadPumps, fill});
}

void FakeAdService::Tick(float) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (--it->pumps > 0) {
      ++it;
      continue;
    }
    FinishLoad(it->ad, it->fill);
    it = pending_.erase(it);
  }
}

}  // namespace wg
