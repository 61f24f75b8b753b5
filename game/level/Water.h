#pragma once
// Switches a damage zone (the CampFire on the same object) and its visuals (the direct
// children) on and off: on for TimeRate seconds, off for half as long, from the level start.
#include "engine/runtime/Component.h"

namespace wg {

class CampFire;

class Water : public wg::Component {
  WG_COMPONENT(Water)
 public:
  wg::Handle<CampFire> campFire;
  float TimeRate = 2;  // length of the current phase
  float TimeNext = 0;  // time spent in it
  bool IsShow = true;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OpenOrCloseWaters();
};

}  // namespace wg
