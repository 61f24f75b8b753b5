#pragma once
// Self-removal for a pop-up's label: its animation calls EndEffect at the end, which
// removes the whole pop-up (the label's parent).
#include "engine/runtime/Component.h"

namespace wg {

class _Text : public wg::Component {
  WG_COMPONENT(_Text)
 public:
  void Operations(wg::OperationTable& t) override;
  void EndEffect();
};

}  // namespace wg
