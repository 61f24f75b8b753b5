#pragma once
// The game's door to the adverts, one per scene on the main camera: offers the
// interstitial and the rewarded advert with their refusals and messages, and grants what
// the scene gives for a watched advert (free coins in the main menu; in a level the
// reward character's prize, a revival, or the level-clear gift).
#include <functional>
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Information;

enum class ADSActions { Reward = 0, Revival = 1 };

class Ads : public wg::Component {
  WG_COMPONENT(Ads)
 public:
  static constexpr int kFreeCoins = 1000;
  static constexpr int kCooldown = 60;
  static constexpr int kGiftMin = 800, kGiftMax = 999;
  static constexpr const char* kMainScene = "Main Scene";
  static constexpr const char* kManagerTemplate = "Menus/Ad Manager";

  // Registered by the level's lose screen and reward character; their operations
  // "OnRevivalPlayer" and "OnReward" are called by name.
  wg::Handle<wg::Component> lose;
  wg::Handle<wg::Component> launch;
  wg::Handle<wg::Component> buttons;  // the main menu's "UI/Buttons"
  wg::Handle<Information> ifm;
  ADSActions ADSAction = ADSActions::Reward;
  bool IsMainScene = false;
  bool isShowing = false;  // nothing sets it; kept so a future caller can
  wg::SequenceHandle _CooldownFreeCoins;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;

  bool OnShowInterstitial(std::function<void()> Callback);
  bool ShowRewardedAd();
  void HandleShowResult(bool done);
  void CallbackExit();
  void StartCooldown();

  // The Ads of the running scene's main camera, if any.
  static Ads* OfMainCamera();

 private:
  wg::Sequence CooldownFreeCoins();
  void Tell(const std::string& message, bool error);
  void AlertLine(const std::string& message);
};

}  // namespace wg
