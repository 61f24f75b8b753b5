#pragma once
// What the player sees of the desktop's advert stand-in: the banner strip at the bottom of
// the screen while a banner shows, and a full-screen modal card while an interstitial or
// rewarded advert runs, with its countdown and, when allowed, its close button. Lives on
// the advert manager's object, so it stays across scene loads.
#include "engine/runtime/Component.h"

namespace wg {

class Canvas;
class Text;

class AdOverlay : public wg::Component {
  WG_COMPONENT(AdOverlay)
 public:
  wg::Handle<wg::GameObject> Banner, Full, Close;
  wg::Handle<wg::Text> Kind, Countdown;

  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Update() override;

  void CloseAd();
};

}  // namespace wg
