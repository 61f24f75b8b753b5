#pragma once
// The reward character standing in some levels. A tap on it offers a rewarded advert;
// once the advert is watched it grants coins, or (one time in three) full health and
// power, says so in the alert line, then walks off and is gone. It rewards once.
#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class Rigidbody2D;
class Ads;
class Information;
class HealthManager;
class PowerManager;

class Launch : public wg::Component {
  WG_COMPONENT(Launch)
 public:
  static constexpr float kRunSpeed = 20;
  static constexpr int kHealth = 1000;
  static constexpr int kCoinsMin = 600, kCoinsMax = 799;

  wg::Handle<wg::Animator> anim;
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<Ads> ads;
  wg::Handle<Information> information;
  wg::Handle<HealthManager> hm;
  wg::Handle<PowerManager> pm;
  bool IsShow = false;
  bool IsMove = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;

  void ShowAds();
  void OnReward();
  wg::Sequence WaitMove();
};

}  // namespace wg
