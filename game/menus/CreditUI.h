#pragma once
// The credits page: a list that scrolls itself from the top to the bottom, a step a frame;
// holding the list pauses it, letting go continues from where the player left it.
#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace wg {

class Buttons;
class ScrollView;

class CreditUI : public wg::Component {
  WG_COMPONENT(CreditUI)
 public:
  static constexpr float kStep = 0.0001f;  // of the list per frame, whatever the time scale

  wg::Handle<wg::ScrollView> scrollRect;
  wg::Handle<Buttons> buttons;
  wg::Vec2 NewPosition{0, 1};
  bool AutoScroll = true;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void OnEnable() override;
  void Update() override;

  void Open();
  void Close();
  void PauseAutoScroll();
  void ResumeAutoScroll();

 private:
  bool found_ = false;
};

}  // namespace wg
