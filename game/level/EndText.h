#pragma once
// `_Text`: on a text pop-up inside an effect; its clip's end removes the whole effect.
#include "engine/runtime/Component.h"

namespace wg {

class EndText : public wg::Component {
 public:
  static constexpr const char* kTypeName = "_Text";
  const char* TypeName() const override { return kTypeName; }

  void Operations(wg::OperationTable& t) override;
  // Destroys the parent object (the effect), or this object when it has none.
  void EndEffect();
};

}  // namespace wg
