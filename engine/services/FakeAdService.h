#pragma once
// The scripted advert service of the tests: loads end after a set number of pumps with the
// outcome set beforehand, and the test plays the viewer (watch to the end, close early).
#include <memory>
#include <vector>

#include "engine/services/AdService.h"

namespace wg {

class FakeAdService : public AdService {
 public:
  bool fill = true;     // loads started from now on fill (true) or fail
  int loadPumps = 0;    // extra pumps before a load reports (0: the next pump)
  int loadsStarted = 0;
  bool initialized = false;

  void Initialize() override { initialized = true; }
  // The viewer watches to the end and closes the advert.
  void CompleteWatch() {
    Earn();
    Close();
  }
  void CloseNow() { Close(); }

 protected:
  void StartLoad(const std::shared_ptr<AdvertObject>& ad) override;
  void Tick(float realSeconds) override;

 private:
  struct PendingLoad {
    std::shared_ptr<AdvertObject> ad;
    int pumps;
    bool fill;
  };
  std::vector<PendingLoad> pending_;
};

}  // namespace wg
