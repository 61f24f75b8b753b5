#pragma once
// A reusable zone: every time the hero enters, the listed objects that were switched off
// come back on. It goes once all of them are gone.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class OpenObjs : public wg::Component {
  WG_COMPONENT(OpenObjs)
 public:
  std::vector<wg::Handle<wg::GameObject>> Objs;

  void Fields(wg::FieldList& f) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};

}  // namespace wg
