#pragma once
// The "GB" effect beside the play button: its animation can leave it alone on screen and
// slides its label; hidden, the label goes back to its resting place.
#include "engine/runtime/Component.h"

namespace wg {

class Text;

class _Gb : public wg::Component {
  WG_COMPONENT(_Gb)
 public:
  static constexpr float kShownX = -29.4f, kHiddenX = -23.8f;

  wg::Handle<wg::Text> text2;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void OnDisable() override;

  void OnClose();
  void Text22();
  void SetText2Position(float PosX);
};

}  // namespace wg
