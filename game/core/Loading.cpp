/*
 * Takes the game to another scene behind a loading screen, offering an interstitial first when the
 * current scene has an Ads and is not the main menu. OnLoadScene stores the target, and
 * CallbackLoadScene starts the load at most once per object, whichever path reaches it first.
 */
#include "game/core/Loading.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"

namespace wg {

WG_REGISTER_COMPONENT(Loading);

namespace {
constexpr float kPoll = 0.01f;
}

void Loading::Fields(wg::FieldList& f) {
  f("TargetScene", TargetScene);
  f("IsLoading", IsLoading);
}

void Loading::Operations(wg::OperationTable& t) {
  t("OnLoadScene", [this](const std::string& s) { OnLoadScene(s); });
  t("CallbackLoadScene", [this] { CallbackLoadScene(); });
}

void Loading::Awake() { Instance = this; }

void Loading::OnDestroy() {
  // A newer Loading may have taken Instance in its Awake; leave that one in place.
  if (Instance.Get() == this) Instance.Reset();
}

// Runs slightly ahead of the real progress and is capped at full: 0.5 shows as 55%, 0.9 as 99%.
float Loading::Shown(float p) { return std::min(p + p / 9.8f, 1.0f); }

void Loading::OnLoadScene(const std::string& Scene) {
  TargetScene = Scene;
  wg::AudioListener::SetMasterVolume(0);
  Ads* ads = wg::SceneManager::ActiveSceneName() == Ads::kMainScene ? nullptr : Ads::OfMainCamera();
  // No advert layer in this scene: nothing to offer, go straight on.
  if (!ads) return CallbackLoadScene();
  wg::Handle<Loading> self(this);
  auto then = [self] {
    if (Loading* l = self.Get()) l->CallbackLoadScene();
  };
  if (ads->OnShowInterstitial(then)) CallbackLoadScene();
}

void Loading::CallbackLoadScene() {
  // Comes before the IsLoading test, so even a repeated call gets time running again.
  wg::Time::SetTimeScale(1);
  if (IsLoading) return;
  IsLoading = true;
  SetActives();
  StartSequence(_OnLoadScene(TargetScene));
}

void Loading::SetActives() {
  for (const auto& child : gameObject()->Children()) child->SetActive(true);
}

// Scene is taken by value because the sequence outlives the call and TargetScene may change
// meanwhile.
wg::Sequence Loading::_OnLoadScene(std::string Scene) {
  wg::GameObject* go = gameObject();
  wg::GameObject* t = go->Find("Text");
  wg::Text* text = t ? t->GetComponent<wg::Text>() : nullptr;
  wg::GameObject* bar = go->Find("Bg/Load");
  auto op = wg::SceneManager::LoadSceneAsync(Scene);
  op->allowSceneActivation = false;
  const double shownAt = wg::Time::RealTime();
  while (!op->isDone) {
    const float v = Shown(op->progress);
    if (text) text->text = std::to_string(static_cast<int>(v * 100)) + "%";
    if (bar) bar->transform().localScale = {v, 1};
    // Real time is used, so the time scale cannot stretch the minimum display time; the scene may
    // activate only once it has passed.
    if (wg::Time::RealTime() - shownAt >= kMinShown - wg::Time::kEpsilon) op->allowSceneActivation = true;
    co_await wg::Wait(kPoll);
  }
}

}  // namespace wg
