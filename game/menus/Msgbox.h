#pragma once
// The main menu's modal message box: a text with one OK button or Yes and No, opened and
// closed by its animation ("Open", "Close"). The caller's callback runs once the close
// animation has ended, with the answer for a yes/no question. While the box shows, its
// backdrop catches every pointer, so nothing under it can be pressed.
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextHandle.h"
#include "engine/runtime/Math.h"

namespace wg {

class Animator;
class Button;
class Image;
class Text;

enum class MsgboxButtons { OK = 0, YesNo = 1 };
enum class MsgboxStatus { Information = 0, Error = 1 };
enum class MsgBoxActions { None = 0, Ok = 1, Yes = 2, No = 3 };

// The answer of a yes/no question; a type of its own so the two Show forms never clash.
struct YesNoCallback {
  std::function<void(bool)> fn;
};

class Msgbox : public wg::Component {
  WG_COMPONENT(Msgbox)
 public:
  static constexpr const char* kClError = "#F843008F";
  static constexpr const char* kClInformation = "#A2F8008F";
  // The box of the current scene; empty once its scene is gone.
  static constexpr wg::ContextHandle<Msgbox> Instance{};

  wg::Handle<wg::Animator> anim;
  wg::Handle<wg::Text> text;
  wg::Handle<wg::Button> Ok, Yes, No;
  wg::Handle<wg::Image> Panel;
  wg::Handle<wg::GameObject> Info;
  wg::Color ClError, ClInformation;
  bool OnAction = false;
  bool IsShow = false;
  bool IsClosing = false;
  MsgBoxActions msgBoxAction = MsgBoxActions::None;
  std::function<void()> CallBackOk;
  std::function<void(bool)> CallBackYesNo;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void OnDestroy() override;

  void Show(const std::string& Message, MsgboxButtons msgboxButtons, MsgboxStatus msgboxStatus,
            std::function<void()> Callback);
  void Show(const std::string& Message, MsgboxButtons msgboxButtons, MsgboxStatus msgboxStatus);
  void Show(const std::string& Message, MsgboxButtons msgboxButtons, YesNoCallback Callback);
  void OnCloseMsgBox();
  void BtOk();
  void BtYes();
  void BtNo();
  void CloseMsgBox();
  void SetActiveBts(bool OnOk, bool OnYes, bool OnNo);
  void SetVariables(const std::string& Message);
  void SetActionMsgBox(bool Set);

  // Showing or closing: a message is on screen.
  bool IsBusy() const { return IsShow || IsClosing; }

 private:
  void Answer(MsgBoxActions action);
  void Begin();
};

}  // namespace wg
