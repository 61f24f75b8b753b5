#pragma once
// A save point: the hero revives here after passing it. It may also pick the one monster
// group of the activation gates that stays on.
#include "engine/runtime/Component.h"

namespace wg {

class SavePoint : public wg::Component {
  WG_COMPONENT(SavePoint)
 public:
  wg::Handle<wg::GameObject> LinkBigOptimization;  // the gate whose group stays on; optional

  void Fields(wg::FieldList& f) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};

}  // namespace wg
