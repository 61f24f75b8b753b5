#pragma once
// A one-shot remote trigger: the hero enters and an Optimization zone elsewhere fires.
#include "engine/runtime/Component.h"

namespace wg {

class Optimization;

class CallOp : public wg::Component {
  WG_COMPONENT(CallOp)
 public:
  wg::Handle<Optimization> otz;  // optional
  bool IsPlayer = false;         // already fired

  void Fields(wg::FieldList& f) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};

}  // namespace wg
