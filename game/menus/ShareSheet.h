#pragma once
// The desktop's stand-in for the phone's share sheet: a modal panel with the subject and
// the text to share, which it copies to the clipboard. Opening it is leaving the game and
// closing it is coming back, for everyone who listens to the focus.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Text;

class ShareSheet : public wg::Component {
  WG_COMPONENT(ShareSheet)
 public:
  wg::Handle<wg::Text> subject, body;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Update() override;

  void Open(const std::string& Subject, const std::string& Text);
  void Close();
  bool IsOpen() const;

 private:
  bool opened_ = false;
};

}  // namespace wg
