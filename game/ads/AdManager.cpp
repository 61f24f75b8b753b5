/*
 * Keeps one banner, one interstitial and one rewarded advert in a State held by the engine
 * context, which the static methods and the advert handlers reach through S(). Start claims the
 * single instance and requests all three. Showing a full-screen advert requests its successor at
 * once, while the handlers of the shown one go on working through State. Update only keeps the
 * banner in step with the active scene.
 */
#include "game/ads/AdManager.h"

#include <utility>

#include "engine/assets/SceneManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/AdService.h"

namespace wg {

WG_REGISTER_COMPONENT(AdManager);

namespace {

template <class Fn>
struct Held {
  Fn fn;
  wg::HandleBase owner;
  // Tells "no owner was given", where the callback may run, from "the owner is gone", where it may
  // not; the handle is empty in both cases.
  bool bound = false;
  // Runs at most once, and never for an owner that is gone.
  template <class... A>
  void RunOnce(A... a) {
    // Emptied before the call, so a callback that comes back here finds nothing to run a second
    // time.
    Fn f = std::exchange(fn, nullptr);
    if (f && (!bound || owner.GetTracked())) f(a...);
  }
};

struct State {
  wg::Handle<AdManager> instance;
  std::shared_ptr<wg::AdBanner> bannerView;
  std::shared_ptr<wg::AdvertObject> interstitialAd, rewardedAd;
  Held<std::function<void(bool)>> rewardedAdCallback;
  Held<std::function<void()>> interstitialAdCallback;
  bool onRewarded = false;
};
State& S() { return wg::EngineContext::Current().Get<State>(); }

wg::AdService& Service() { return wg::AdService::Current(); }

// A load that ended without an advert is asked again when an advert is wanted.
void RetryIfFailed(const std::shared_ptr<wg::AdvertObject>& ad, void (*request)()) {
  // A load still under way is left alone, so repeated calls do not pile up requests.
  if (!ad || ad->LoadFailed()) request();
}

}  // namespace

AdManager* AdManager::Instance() { return S().instance.Get(); }
std::shared_ptr<wg::AdBanner> AdManager::Banner() { return S().bannerView; }
std::shared_ptr<wg::AdvertObject> AdManager::Interstitial() { return S().interstitialAd; }
std::shared_ptr<wg::AdvertObject> AdManager::Rewarded() { return S().rewardedAd; }

void AdManager::ResetAll() { S() = State{}; }

void AdManager::Start() {
  // A duplicate leaves before touching State, so the first one's adverts stay.
  if (AdManager* other = Instance(); other && other != this) {
    scene()->Destroy(gameObject());
    return;
  }
  S().instance = this;
  scene()->DontDestroyOnLoad(gameObject());
  Service().Initialize();
  RequestBanner();
  RequestInterstitial();
  RequestRewardedAd();
  FollowScene();
}

void AdManager::OnDestroy() {
  // False for a duplicate that Start removed; without the test its end would wipe the running
  // manager's adverts.
  if (Instance() == this) ResetAll();
}

void AdManager::Update() { FollowScene(); }

void AdManager::FollowScene() {
  const std::string name = wg::SceneManager::ActiveSceneName();
  // Without a banner the name is not recorded, so a later Update tries again once there is one.
  if (name == shownFor_ || !S().bannerView) return;
  shownFor_ = name;
  if (name == "Main Scene") Service().Show(S().bannerView);
  else Service().Hide(S().bannerView);
}

void AdManager::RequestBanner() {
  S().bannerView = Service().CreateBanner(bannerViewID);
  Service().Load(S().bannerView);
}

void AdManager::RequestInterstitial() {
  auto ad = Service().Create(wg::AdKind::Interstitial, interstitialAdID);
  ad->onClosed = [] { wg::Time::SetTimeScale(1); };
  S().interstitialAd = ad;
  Service().Load(ad);
}

void AdManager::RequestRewardedAd() {
  auto ad = Service().Create(wg::AdKind::Rewarded, rewardedAdID);
  ad->onEarned = [] {
    wg::Time::SetTimeScale(1);
    // Set so that the close that follows does not report false: earned then closed gives one true,
    // closed without earning gives one false.
    S().onRewarded = true;
    S().rewardedAdCallback.RunOnce(true);
  };
  ad->onClosed = [] {
    wg::Time::SetTimeScale(1);
    if (!S().onRewarded) S().rewardedAdCallback.RunOnce(false);
  };
  S().rewardedAd = ad;
  Service().Load(ad);
}

bool AdManager::ShowInterstitial(std::function<void()> callback, const wg::Tracked* owner) {
  auto ad = S().interstitialAd;
  if (ad && ad->IsLoaded()) {
    Service().Show(ad);
    // Kept only so that nothing else runs it: the caller runs its own on true.
    S().interstitialAdCallback = {nullptr, wg::HandleBase(owner), owner != nullptr};
    // Replaces only the stored advert; the local `ad` still refers to the one being shown.
    RequestInterstitial();
    return true;
  }
  RetryIfFailed(ad, &RequestInterstitial);
  if (callback) callback();
  return false;
}

bool AdManager::ShowRewardedAd(std::function<void(bool)> callback, const wg::Tracked* owner) {
  S().onRewarded = false;
  auto ad = S().rewardedAd;
  if (ad && ad->IsLoaded()) {
    Service().Show(ad);
    S().rewardedAdCallback = {std::move(callback), wg::HandleBase(owner), owner != nullptr};
    RequestRewardedAd();
    return true;
  }
  // A new load comes too late for this call, which reports false straight away; the advert serves
  // a later one.
  RetryIfFailed(ad, &RequestRewardedAd);
  if (callback) callback(false);
  return false;
}

}  // namespace wg
