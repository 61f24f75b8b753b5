#pragma once
// A damage zone: while the hero stands in it, a hit every TimeDelay seconds (breaking the
// guard) and a hit effect on the hero every TimeCreateEffect seconds, the first one at once.
#include "engine/runtime/Component.h"

namespace wg {

class HealthManager;

class CampFire : public wg::Component {
  WG_COMPONENT(CampFire)
 public:
  static constexpr const char* kHitEffect = "Hieu ung tan cong";

  wg::Handle<HealthManager> hm;
  wg::Handle<wg::GameObject> player;
  float TimeDelay = 0.1f;
  float TimeCreateEffect = 0.3f;
  float FixEffectPositionY = 0;
  float CountTime = 0;
  float CountTimeEffect = 0.3f;
  float ScaleX = 0;  // the hero's facing when it entered: the knock
  int Damage = 5;
  bool IsPlayer = false;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void OnTriggerExit2D(wg::Collider2D* other) override;

 private:
  void Burn();
};

}  // namespace wg
