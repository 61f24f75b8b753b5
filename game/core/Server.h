#pragma once
// The boot scene's only behaviour: hands over to "Main Scene" as soon as it starts.
#include "engine/runtime/Component.h"

namespace wg {

class Server : public wg::Component {
  WG_COMPONENT(Server)
 public:
  void Start() override;
  void LoadMainScene();

 private:
  wg::Sequence Boot();
};

}  // namespace wg
