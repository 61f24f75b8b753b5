#pragma once
// The main menu's quit question on Back, the share button, and the one-time share bonus
// paid when the player comes back from the first share.
#include "engine/runtime/Component.h"

namespace wg {

class ShareSheet;

class UI : public wg::Component {
  WG_COMPONENT(UI)
 public:
  static constexpr int kShareBonus = 2000;

  wg::Handle<wg::GameObject> facebook;
  wg::Handle<ShareSheet> shareSheet;  // the desktop's share sheet, set on the scene object
  bool OnMsgboxQuit = false;
  bool IsShare = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Update() override;

  void CheckQuit();
  void CallbackQuit(bool IsYes);
  void OnShare();
  void OnFocus(bool focused);
};

}  // namespace wg
