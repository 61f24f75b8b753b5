/*
 * Polls the Back key every frame and turns it into a quit question, and pays a coin bonus when the
 * game regains focus after a first share. OnMsgboxQuit records that the message box on screen is
 * the quit question, so Back knows whether it may close it. IsShare links OnShare, which arms the
 * bonus, to OnFocus, which pays it and clears the flag.
 */
#include "game/menus/UI.h"

#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Deployment.h"
#include "game/core/Library.h"
#include "game/core/ServerConfig.h"
#include "game/menus/Msgbox.h"
#include "game/menus/ShareSheet.h"

namespace wg {

WG_REGISTER_COMPONENT(UI);

void UI::Fields(wg::FieldList& f) {
  f("facebook", facebook);
  f("shareSheet", shareSheet);
  f("OnMsgboxQuit", OnMsgboxQuit);
  f("IsShare", IsShare);
}

void UI::Operations(wg::OperationTable& t) {
  t("OnShare", [this] { OnShare(); });
  t("CallbackQuit", [this](bool yes) { CallbackQuit(yes); });
}

void UI::Awake() {
  // The emptiness test comes first, so entry 0 is never read from an empty setting.
  if (wg::GameObject* f = facebook.Get()) f->SetActive(!ServerConfig::Fb->empty() && (*ServerConfig::Fb)[0]);
  // The callback holds a handle instead of a raw pointer, so a focus change after this component
  // is gone does nothing.
  wg::Handle<UI> self(this);
  wg::Application::OnFocus(this, [self](bool focused) {
    if (UI* ui = self.Get()) ui->OnFocus(focused);
  });
}

void UI::Update() { CheckQuit(); }

void UI::CheckQuit() {
  if (!wg::Input::GetKeyDown(wg::Key::Back)) return;
  Msgbox* box = Msgbox::Instance.Get();
  if (box && box->IsBusy()) {
    // A busy box that is not the quit question keeps Back to itself.
    if (!OnMsgboxQuit) return;
    box->OnCloseMsgBox();
    OnMsgboxQuit = false;
    return;
  }
  // The share sheet answers Back itself.
  if (ShareSheet* s = shareSheet.Get(); s && s->IsOpen()) return;
  if (!box) return;
  wg::Handle<UI> self(this);
  box->Show("Do you really want to quit?", MsgboxButtons::YesNo, YesNoCallback{[self](bool yes) {
              if (UI* ui = self.Get()) ui->CallbackQuit(yes);
            }});
  OnMsgboxQuit = true;
}

void UI::CallbackQuit(bool IsYes) {
  if (IsYes) wg::Platform::RequestQuit();
  else OnMsgboxQuit = false;
}

// On the desktop the share sheet is the game's own: it shows the text and copies it, and
// reports the focus going and coming back as the phone's sheet would.
void UI::OnShare() {
  const wg::Deployment& d = wg::Deployment::Current();
  if (ShareSheet* s = shareSheet.Get()) s->Open(d.productName, d.StorePage());
  // Only the first share arms the bonus, as Library::IsShare stays set for later ones.
  if (!Library::IsShare()) {
    IsShare = true;
    Library::IsShare(true);
  }
}

void UI::OnFocus(bool focused) {
  if (!focused || !IsShare) return;
  Library::Coins(Library::Coins() + kShareBonus);
  if (Msgbox* box = Msgbox::Instance.Get())
    box->Show("You've just received " + std::to_string(kShareBonus) + " coins.", MsgboxButtons::OK,
              MsgboxStatus::Information);
  IsShare = false;
}

}  // namespace wg
