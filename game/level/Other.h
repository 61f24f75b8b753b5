#pragma once
// Self-removal for effect objects, called by their animations at the clip's end.
#include "engine/runtime/Component.h"

namespace wg {

class Other : public wg::Component {
  WG_COMPONENT(Other)
 public:
  void Operations(wg::OperationTable& t) override;
  // Named for the clip call: destroys this object.
  void DestroySelf();
  void OnDestroyParent();
};

}  // namespace wg
