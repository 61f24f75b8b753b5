#pragma once
// The main menu's start-up notice: shown only when the server configuration says so,
// which it never does in this version.
#include "engine/runtime/Component.h"

namespace wg {

class SAlert : public wg::Component {
  WG_COMPONENT(SAlert)
 public:
  void Start() override;
};

}  // namespace wg
