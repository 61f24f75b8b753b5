#pragma once
// Owns the adverts for the whole run: one banner, and one interstitial and one rewarded
// advert always loading or loaded ahead of need. Lives on the boot scene's object, kept
// across scene loads; a second one removes itself. Shows the banner in "Main Scene" only.
//
// Callbacks are held with their owner's handle and never run once the owner is gone; each
// runs at most once. Callers of ShowInterstitial run their own callback when it returns
// true, so the interstitial's close only sets the time scale back.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextField.h"

namespace wg {

class AdBanner;
class AdvertObject;

class AdManager : public wg::Component {
  WG_COMPONENT(AdManager)
 public:
  // Advert units, from the deployment settings (game set-up copies them into the context).
  struct Units {
    std::string bannerViewID, interstitialAdID, rewardedAdID;
  };
  static constexpr wg::ContextField<Units, std::string, &Units::bannerViewID> bannerViewID{};
  static constexpr wg::ContextField<Units, std::string, &Units::interstitialAdID> interstitialAdID{};
  static constexpr wg::ContextField<Units, std::string, &Units::rewardedAdID> rewardedAdID{};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // True when an interstitial shows; otherwise runs `callback` (if given) and returns false.
  static bool ShowInterstitial(std::function<void()> callback, const wg::Tracked* owner = nullptr);
  // True when a rewarded advert shows and `callback` will hear its one result later;
  // otherwise runs callback(false) before returning false.
  static bool ShowRewardedAd(std::function<void(bool)> callback, const wg::Tracked* owner = nullptr);
  static void RequestBanner();
  static void RequestInterstitial();
  static void RequestRewardedAd();

  // The one that runs, if any; the adverts it holds, for tests and the overlay.
  static AdManager* Instance();
  static std::shared_ptr<wg::AdBanner> Banner();
  static std::shared_ptr<wg::AdvertObject> Interstitial();
  static std::shared_ptr<wg::AdvertObject> Rewarded();
  // Forgets every advert and callback (tests; the owner going does the same).
  static void ResetAll();

 private:
  void FollowScene();
  std::string shownFor_;  // the scene the banner was last set for
};

}  // namespace wg
