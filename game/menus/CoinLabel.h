#pragma once
// The coin balance on the title screen, kept up to date with the profile.
#include "engine/runtime/Component.h"

namespace wg {

class CoinLabel : public wg::Component {
  WG_COMPONENT(CoinLabel)
 public:
  void Update() override;
};

}  // namespace wg
