#pragma once
// Blinks the hero red for a moment whenever its health drops, light hits included, so a
// player sees every blow that lands.
#include "engine/runtime/Component.h"

namespace wg {

class SpriteRenderer;
class HealthManager;

class HitTint : public wg::Component {
  WG_COMPONENT(HitTint)
 public:
  wg::Color Tint{1, 0.42f, 0.42f, 1};
  float Duration = 0.15f;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void LateUpdate() override;

 private:
  wg::Handle<HealthManager> hm_;
  wg::Handle<wg::SpriteRenderer> sr_;
  int lastHealth_ = 0;
  float left_ = 0;  // seconds of tint still to show
};

}  // namespace wg
