#pragma once
// The hero's power bar. The movement controller reads whether the hero is charging.
#include <vector>

#include "engine/runtime/Component.h"

class PowerManager : public wg::Component {
  WG_COMPONENT(PowerManager)
 public:
  float TotalPower = 1000;
  std::vector<float> MinusPowers{50, 50, 150, 250, 400};
  int DefPlayer = 2;
  bool IsPlus = false;

  void Fields(wg::FieldList& f) override;
};
