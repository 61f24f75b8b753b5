#pragma once
// A healing seed: the hero walks through it and gets health back.
#include "engine/runtime/Component.h"

namespace wg {

class Vitaseed : public wg::Component {
  WG_COMPONENT(Vitaseed)
 public:
  int Plus = 50;  // health restored

  void Fields(wg::FieldList& f) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

 private:
  bool taken_ = false;
};

}  // namespace wg
