/*
 * Asks AdManager for adverts on behalf of one scene and pays out for the watched ones. Awake finds
 * the scene objects that payouts need and resumes the saved cooldown. ShowRewardedAd hands
 * AdManager a callback that leads to HandleShowResult, which picks a single payout from launch,
 * ADSAction and isLevelClear, so those must be set before the result arrives. Messages go to the
 * Msgbox or to an alert line, and closing the box reopens the main menu's buttons.
 */
#include "game/ads/Ads.h"

#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "game/ads/AdManager.h"
#include "game/core/Library.h"
#include "game/menus/Alert.h"
#include "game/menus/Msgbox.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(Ads);

void Ads::Fields(wg::FieldList& f) {
  f("ADSAction", ADSAction);
  f("IsMainScene", IsMainScene);
  f("isShowing", isShowing);
}

void Ads::Operations(wg::OperationTable& t) {
  t("ShowRewardedAd", [this] { ShowRewardedAd(); });
  t("CallbackExit", [this] { CallbackExit(); });
}

Ads* Ads::OfMainCamera() {
  wg::Scene* s = wg::Scene::Current();
  wg::Camera* cam = s ? wg::Camera::MainIn(*s) : nullptr;
  return cam ? cam->GetComponent<Ads>() : nullptr;
}

void Ads::Awake() {
  wg::Application::SetTargetFrameRate(60);
  // A run that starts here, not at the boot scene, gets its advert manager now.
  if (!AdManager::Instance() && !scene()->FindObjectOfType<AdManager>(true))
    if (const wg::GameObject* t = wg::Templates::Load(kManagerTemplate)) scene()->Instantiate(*t);
  // Worked out from the active scene's name on each Awake, so a value loaded through Fields is
  // overwritten here.
  IsMainScene = wg::SceneManager::ActiveSceneName() == kMainScene;
  if (IsMainScene) {
    wg::GameObject* ui = scene()->Find("UI");
    wg::GameObject* b = ui ? ui->Find("Buttons") : nullptr;
    buttons = b ? b->GetComponentByName("Buttons") : nullptr;
  } else if (wg::GameObject* info = scene()->Find("Information")) {
    ifm = info->GetComponent<Information>();
  }
  StartCooldown();
}

void Ads::StartCooldown() {
  // Stop the earlier countdown first: two running at once would each take off a second, and the
  // wait would end early.
  StopSequence(_CooldownFreeCoins);
  _CooldownFreeCoins = StartSequence(CooldownFreeCoins());
}

// A hand-edited negative cooldown counts as over.
wg::Sequence Ads::CooldownFreeCoins() {
  // The remaining seconds live in the profile and are read again on each pass, so a countdown cut
  // off by a scene change goes on from there in the next scene's Awake.
  while (Library::CoolDownFreeCoins() > 0) {
    co_await wg::Wait(1);
    Library::CoolDownFreeCoins(Library::CoolDownFreeCoins() - 1);
  }
}

bool Ads::OnShowInterstitial(std::function<void()> Callback) {
  return AdManager::ShowInterstitial(std::move(Callback), this);
}

void Ads::Tell(const std::string& message, bool error) {
  if (Msgbox* box = Msgbox::Instance.Get())
    box->Show(message, MsgboxButtons::OK, error ? MsgboxStatus::Error : MsgboxStatus::Information,
              [self = wg::Handle<Ads>(this)] {
                if (Ads* a = self.Get()) a->CallbackExit();
              });
}

void Ads::AlertLine(const std::string& message) {
  if (Alert* a = Alert::Current()) a->Show(message, Alert::kTimeOut);
}

bool Ads::ShowRewardedAd() {
  if (isShowing) return true;
  const int wait = Library::CoolDownFreeCoins();
  // The cooldown holds back only the main menu's free coins; adverts in a level ignore it.
  if (IsMainScene && wait > 0) {
    Tell("Please wait after " + std::to_string(wait) + "s", false);
    return false;
  }
  // The result may arrive after this scene's Ads is gone, so the callback holds a handle and then
  // does nothing.
  wg::Handle<Ads> self(this);
  auto result = [self](bool done) {
    if (Ads* a = self.Get()) a->HandleShowResult(done);
  };
  if (AdManager::ShowRewardedAd(result, this)) return true;
  const std::string msg = wg::Network::Reachable() ? "Please try again, this ads are currently loaded!"
                                                   : "Please connect network to load ads!";
  if (IsMainScene) Tell(msg, true);
  else AlertLine(msg);
  return false;
}

void Ads::HandleShowResult(bool done) {
  isShowing = false;
  if (Information* info = ifm.Get())
    if (wg::GameObject* gift = info->gameObject()->Find("Level Clear/Gift")) gift->SetActive(false);
  wg::Time::SetTimeScale(1);
  if (!done) {
    // A failed advert ends the reward character's claim, so a later advert pays the revival.
    launch.Reset();
    if (ADSAction == ADSActions::Revival) AlertLine("The ad failed to be shown.");
    else Tell("Please watch complete advertisement to receive bonus!", true);
    return;
  }
  if (wg::Component* l = launch.Get()) {
    // Cleared before the call, so a claim that OnReward registers for a later advert is kept.
    launch.Reset();
    l->CallOperation("OnReward");
    return;
  }
  launch.Reset();
  if (ADSAction == ADSActions::Revival) {
    Information* info = ifm.Get();
    if (info && info->isLevelClear) {
      // The + 1 lets a Range with an exclusive upper bound reach kGiftMax, for gifts of 800 to 999
      // coins.
      const int b = wg::Random::Range(kGiftMin, kGiftMax + 1);
      info->PlusCoins(b);
      AlertLine("You've just received " + std::to_string(b) + " coins.");
    } else if (wg::Component* l = lose.Get()) {
      l->CallOperation("OnRevivalPlayer");
    }
    return;
  }
  // A Reward advert with no launch claim ends here. The sum stays within int because Coins() is at
  // most kMaxCoins, and the setter clamps it again.
  Library::Coins(Library::Coins() + kFreeCoins);
  Library::CoolDownFreeCoins(kCooldown);
  StartCooldown();
  Tell("You've just received 1000 coins.", false);
}

void Ads::CallbackExit() {
  if (wg::Component* b = buttons.Get()) b->CallOperation("OnOpen");
}

}  // namespace wg
