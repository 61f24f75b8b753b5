#pragma once
// The demo scene's only actor: walks with A and D and hops with Space, so a run of the
// binary with an input script has something to move until the levels exist.
#include "engine/runtime/Component.h"

namespace wg::app {

class DemoWalker : public Component {
  WG_COMPONENT(DemoWalker)
 public:
  float Speed = 5;
  int Jumps = 0;
  void Fields(FieldList& f) override {
    f("Speed", Speed);
    f("Jumps", Jumps);
  }
  void Update() override;
};

}  // namespace wg::app
