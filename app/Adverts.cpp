/*
 * Settles the advert and network modes from the options and deployment settings, installs the
 * desktop service with them, and later pumps the current service between frames.
 */
#include "app/Adverts.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/services/Deployment.h"
#include "engine/services/DesktopAdService.h"
#include "engine/services/Network.h"

namespace wg::app {

const char* const kAdModes[4] = {"auto-reward", "close-early", "no-fill", "offline"};

bool InstallAdverts(const Options& o) {
  AdMode mode = o.headless ? AdMode::AutoReward : AdMode::Manual;
  if (!o.ads.empty()) {
    auto parsed = ParseAdMode(o.ads);
    if (!parsed) {
      LogError("--ads " + o.ads + ": unknown mode; use auto-reward, close-early, no-fill or offline");
      // Leaves before the network mode or the service is touched.
      return false;
    }
    mode = *parsed;
  }
  const AdvertSettings& s = Deployment::Current().adverts;
  if (auto net = Network::ParseMode(s.network)) Network::SetMode(*net);
  else LogWarning("deployment setting network \"" + s.network + "\" is not auto, online or offline: using auto");
  // Comes after the deployment setting so that it wins: network "online" with --ads offline ends
  // up offline.
  if (mode == AdMode::Offline) Network::SetMode(NetworkMode::Offline);
  AdService::Install(std::make_shared<DesktopAdService>(s, mode));
  return true;
}

void PumpAdverts(float realSeconds) {
  AdService& ads = AdService::Current();
  ads.Pump(realSeconds);
  if (!ads.Blocking()) return;
  // Repeated on each pump while the advert blocks; Script covers the keys Autoplay holds.
  for (auto src : {Input::Source::Keyboard, Input::Source::Gamepad, Input::Source::Script}) Input::ReleaseAll(src);
}

}  // namespace wg::app
