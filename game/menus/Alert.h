#pragma once
// The level's one-line message: shown for a number of seconds of game time (3 at every
// caller), so it stays up while the game is paused. Registers itself as Library::alert.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Text;

class Alert : public wg::Component {
  WG_COMPONENT(Alert)
 public:
  static constexpr float kTimeOut = 3;

  wg::Handle<wg::Text> text;
  wg::SequenceHandle _WaitClearAlert;
  bool IsShow = false;

  void Fields(wg::FieldList& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Show(const std::string& Message, float TimeOut);
  void ClearAlert();
  // The registered alert, if it is still there.
  static Alert* Current();

 private:
  wg::Sequence WaitClearAlert(float TimeOut);
};

}  // namespace wg
