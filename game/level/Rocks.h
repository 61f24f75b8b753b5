#pragma once
// A dormant group (boulders waiting at the top of a slope): the hero enters, its children
// wake, and once the listed objects are gone the group removes itself.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Rocks : public wg::Component {
  WG_COMPONENT(Rocks)
 public:
  std::vector<wg::Handle<wg::GameObject>> objs;
  bool IsPlayer = false;  // woken

  void Fields(wg::FieldList& f) override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};

}  // namespace wg
