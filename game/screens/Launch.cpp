/*
 * Trades one rewarded advert for a random gift. ShowAds leaves this object as the claimant in
 * ads->launch and stops the game; OnReward pays, starts time again and begins WaitMove, which
 * turns on IsMove so that Update can drive the body until the object is destroyed. IsShow stays
 * set once an advert is up, so a second tap does nothing.
 */
#include "game/screens/Launch.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/ads/Ads.h"
#include "game/menus/Alert.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(Launch);

void Launch::Fields(wg::FieldList& f) {
  f("anim", anim);
  f("rgb", rgb);
  f("ads", ads);
  f("information", information);
  f("hm", hm);
  f("pm", pm);
  f("IsShow", IsShow);
  f("IsMove", IsMove);
}

void Launch::Operations(wg::OperationTable& t) {
  t("ShowAds", [this] { ShowAds(); });
  t("OnReward", [this] { OnReward(); });
}

void Launch::Start() {
  anim = GetComponent<wg::Animator>();
  rgb = GetComponent<wg::Rigidbody2D>();
  ads = wg::Handle<Ads>(Ads::OfMainCamera());
  wg::Scene* s = scene();
  wg::GameObject* hud = s ? s->Find("Information") : nullptr;
  information = wg::Handle<Information>(hud ? hud->GetComponent<Information>() : nullptr);
  wg::GameObject* hero = s ? s->FindWithTag("Player") : nullptr;
  hm = wg::Handle<HealthManager>(hero ? hero->GetComponent<HealthManager>() : nullptr);
  pm = wg::Handle<PowerManager>(hero ? hero->GetComponent<PowerManager>() : nullptr);
}

void Launch::ShowAds() {
  // A dead hero cannot take the reward: a refill now would leave him dead with health.
  if (IsShow || !ads || (hm && hm->IsDead)) return;
  if (Alert* alert = Alert::Current()) alert->ClearAlert();
  // Set before the call, so the claim is in place whenever the advert finishes.
  ads->launch = wg::Handle<wg::Component>(this);
  if (!ads->ShowRewardedAd()) {
    // No advert: the claim goes, or the next advert watched in the level would pay it.
    if (ads->launch.Get() == this) ads->launch.Reset();
    return;
  }
  IsShow = true;
  wg::Time::SetTimeScale(0);
}

void Launch::OnReward() {
  std::string message;
  // Range leaves out its upper bound: 2 is one of three values, and the coins below run from 600
  // to 799.
  if (wg::Random::Range(0, 3) == 2) {
    // PlusPower caps at TotalPower, so adding the whole total fills the power from any level.
    if (pm) pm->PlusPower(pm->TotalPower);
    if (hm) hm->PlusHealth(kHealth);
    message = "You get rewards with blood and KI.";
  } else {
    const int v = wg::Random::Range(kCoinsMin, kCoinsMax + 1);
    if (information) information->PlusCoins(v);
    message = "You receive " + std::to_string(v) + " coins.";
  }
  if (Alert* alert = Alert::Current()) alert->Show(message, Alert::kTimeOut);
  if (wg::GameObject* cloud = gameObject()->Find("CloudSpeak")) cloud->SetActive(false);
  wg::Time::SetTimeScale(1);
  StartSequence(WaitMove());
}

wg::Sequence Launch::WaitMove() {
  co_await wg::Wait(0.2f);
  if (anim) anim->Play("Walk");
  co_await wg::Wait(0.2f);
  IsMove = true;
  // The run lasts this one second; destroying the object comes last because this sequence runs on
  // it.
  co_await wg::Wait(1);
  scene()->Destroy(gameObject());
}

// Runs off the way it faces.
void Launch::Update() {
  if (!IsMove || !rgb) return;
  // The sign of the x scale gives the direction; the vertical speed is kept so that a fall goes
  // on.
  rgb->SetVelocity({kRunSpeed * transform().localScale.x, rgb->velocity().y});
}

}  // namespace wg
