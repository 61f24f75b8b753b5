/*
 * Shows a subject and text in a panel, copies the text to the clipboard and reports focus lost,
 * then reports it regained on closing. The flag opened_ pairs the two reports, so a sheet that is
 * not open cannot report a return.
 */
#include "game/menus/ShareSheet.h"

#include "engine/input/Input.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Desktop.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(ShareSheet);

void ShareSheet::Fields(wg::FieldList& f) {
  f("subject", subject);
  f("body", body);
}

void ShareSheet::Operations(wg::OperationTable& t) { t("Close", [this] { Close(); }); }

void ShareSheet::Awake() {
  // Handles that are already set are kept, so running this again from Open and later as the normal
  // creation call is harmless.
  if (!subject) subject = menu::ChildComponent<wg::Text>(gameObject(), "Sheet/Subject");
  if (!body) body = menu::ChildComponent<wg::Text>(gameObject(), "Sheet/Body");
}

bool ShareSheet::IsOpen() const { return opened_ && gameObject()->ActiveSelf(); }

// Opened while still hidden, before its own creation call: it finds its texts itself.
void ShareSheet::Open(const std::string& Subject, const std::string& Text) {
  Awake();
  if (wg::Text* s = subject.Get()) s->text = Subject;
  // The placeholder is only for display; the clipboard receives the text as passed, even when it
  // is empty.
  if (wg::Text* b = body.Get()) b->text = Text.empty() ? std::string("(no store page is set)") : Text;
  wg::Desktop::CopyToClipboard(Text);
  gameObject()->SetActive(true);
  opened_ = true;
  // Reported last, so listeners that ask IsOpen already see an open sheet.
  wg::Application::ReportFocus(false);
}

// Back closes the sheet, as on the phone.
void ShareSheet::Update() {
  if (opened_ && wg::Input::GetKeyDown(wg::Key::Back)) Close();
}

void ShareSheet::Close() {
  if (!opened_) return;
  menu::PlayClick();
  // State and panel are updated before the focus report, so listeners find the sheet closed.
  opened_ = false;
  gameObject()->SetActive(false);
  wg::Application::ReportFocus(true);
}

}  // namespace wg
