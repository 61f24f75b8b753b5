#pragma once
// Drifts its object upwards in game time: damage numbers and coin pop-ups rise as they
// fade out (their animation removes them).
#include "engine/runtime/Component.h"

namespace wg {

class FloatUp : public wg::Component {
  WG_COMPONENT(FloatUp)
 public:
  float Speed = 1;  // world units per second

  void Fields(wg::FieldList& f) override;
  void Update() override;
};

}  // namespace wg
