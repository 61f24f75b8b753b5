/*
 * Runs one message at a time through opening, waiting for an answer and closing. Show stores the
 * callback, picks the buttons and starts "Open"; a button click starts "Close" and records the
 * answer. CloseMsgBox then hides the box and hands the answer to the callback. IsShow covers the
 * time until a close begins and IsClosing the time from there to its end.
 */
#include "game/menus/Msgbox.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/core/MainAudio.h"

namespace wg {

WG_REGISTER_COMPONENT(Msgbox);

namespace {

template <class T>
wg::Handle<T> On(wg::GameObject* go) {
  // A missing object or component gives an empty handle, which the rest of the box tests before
  // use, so a scene may leave out a button.
  return wg::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

void ShowObject(const wg::Handle<wg::Button>& b, bool show) {
  if (b) b->gameObject()->SetActive(show);
}

}  // namespace

void Msgbox::Fields(wg::FieldList& f) {
  f("OnAction", OnAction);
  f("IsShow", IsShow);
  f("IsClosing", IsClosing);
  f("msgBoxAction", msgBoxAction);
}

void Msgbox::Operations(wg::OperationTable& t) {
  t("BtOk", [this] { BtOk(); });
  t("BtYes", [this] { BtYes(); });
  t("BtNo", [this] { BtNo(); });
  t("CloseMsgBox", [this] { CloseMsgBox(); });
  t("OnCloseMsgBox", [this] { OnCloseMsgBox(); });
}

void Msgbox::Awake() {
  Instance = this;
  wg::GameObject* go = gameObject();
  anim = GetComponent<wg::Animator>();
  Info = go->Find("Info");
  wg::GameObject* info = Info.Get();
  text = On<wg::Text>(info ? info->Find("Text") : nullptr);
  Ok = On<wg::Button>(info ? info->Find("OK") : nullptr);
  Yes = On<wg::Button>(info ? info->Find("Yes") : nullptr);
  No = On<wg::Button>(info ? info->Find("No") : nullptr);
  Panel = GetComponent<wg::Image>();
  ClInformation = Library::HexToColor(kClInformation);
  ClError = Library::HexToColor(kClError);
  // The box starts hidden, after the lookups above have filled the handles this call switches.
  SetActionMsgBox(false);
}

void Msgbox::OnDestroy() {
  // Another box may have registered itself since, and its entry must survive the end of this one.
  if (Instance.Get() == this) Instance.Reset();
}

void Msgbox::SetActiveBts(bool OnOk, bool OnYes, bool OnNo) {
  ShowObject(Ok, OnOk);
  ShowObject(Yes, OnYes);
  ShowObject(No, OnNo);
}

void Msgbox::SetActionMsgBox(bool Set) {
  // The box's own object stays active; only its animator, its backdrop image and the Info child
  // are switched.
  if (anim) anim->SetEnabled(Set);
  if (Panel) Panel->SetEnabled(Set);
  if (Info) Info->SetActive(Set);
}

void Msgbox::SetVariables(const std::string& Message) {
  if (text) text->text = Message;
  // The animator was disabled when the box was last hidden, so it is enabled before "Open" is
  // played.
  SetActionMsgBox(true);
  if (anim) anim->Play("Open", 0);
  IsShow = true;
}

// A new message forgets a close under way and its answer, so the close that follows acts
// for this message alone.
void Msgbox::Begin() {
  IsClosing = false;
  msgBoxAction = MsgBoxActions::None;
}

void Msgbox::Show(const std::string& Message, MsgboxButtons, MsgboxStatus msgboxStatus,
                  std::function<void()> Callback) {
  Begin();
  CallBackOk = std::move(Callback);
  // The overload called decides which buttons appear, not the button argument; the status only
  // colours the OK button.
  SetActiveBts(true, false, false);
  if (wg::Image* img = Ok ? Ok->gameObject()->GetComponent<wg::Image>() : nullptr)
    img->color = msgboxStatus == MsgboxStatus::Error ? ClError : ClInformation;
  SetVariables(Message);
}

void Msgbox::Show(const std::string& Message, MsgboxButtons msgboxButtons, MsgboxStatus msgboxStatus) {
  Show(Message, msgboxButtons, msgboxStatus, std::function<void()>());
}

void Msgbox::Show(const std::string& Message, MsgboxButtons, YesNoCallback Callback) {
  Begin();
  // A callback left from an OK message can stay stored, since the recorded answer decides which of
  // the two is run.
  CallBackYesNo = std::move(Callback.fn);
  SetActiveBts(false, true, true);
  SetVariables(Message);
}

void Msgbox::OnCloseMsgBox() {
  // Only a message that is open can start a close, so a repeated call does not restart the
  // animation.
  if (!IsShow) return;
  IsShow = false;
  IsClosing = true;
  if (anim) anim->Play("Close", 0.3f);
}

void Msgbox::Answer(MsgBoxActions action) {
  if (MainAudio* audio = MainAudio::Instance.Get()) audio->SoundClick();
  // A close started without a button leaves the answer at None, and CloseMsgBox then runs no
  // callback.
  OnCloseMsgBox();
  msgBoxAction = action;
}

void Msgbox::BtOk() { Answer(MsgBoxActions::Ok); }
void Msgbox::BtYes() { Answer(MsgBoxActions::Yes); }
void Msgbox::BtNo() { Answer(MsgBoxActions::No); }

// Called at the end of "Open" and of "Close"; only a close under way ends the box (the
// end of an opening that a click cut short never comes, so counting calls would stall).
void Msgbox::CloseMsgBox() {
  OnAction = !OnAction;
  if (!IsClosing) return;
  SetActionMsgBox(false);
  // State, answer and callback are all cleared before the callback runs, because it may call Show
  // again, as the store does to report an upgrade. Clearing them afterwards would wipe out the new
  // message's close and callback.
  IsClosing = false;
  const MsgBoxActions action = std::exchange(msgBoxAction, MsgBoxActions::None);
  if (action == MsgBoxActions::Yes || action == MsgBoxActions::No) {
    if (auto cb = std::exchange(CallBackYesNo, nullptr)) cb(action == MsgBoxActions::Yes);
  } else if (action == MsgBoxActions::Ok) {
    if (auto cb = std::exchange(CallBackOk, nullptr)) cb();
  }
}

}  // namespace wg
