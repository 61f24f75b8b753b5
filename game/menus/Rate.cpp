/*
 * Decides at menu start whether to show the rating panel, then handles the player's choice. Five
 * stars open the store page and leave isRating set until focus returns; a lower rating goes
 * straight to the thanks. Thanks stores the rated mark that keeps later starts from asking, while
 * Close stores nothing, so the panel may come back.
 */
#include "game/menus/Rate.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/services/Application.h"
#include "engine/services/Deployment.h"
#include "engine/services/Desktop.h"
#include "game/core/Library.h"
#include "game/menus/Msgbox.h"

namespace wg {

WG_REGISTER_COMPONENT(Rate);

void Rate::Fields(wg::FieldList& f) {
  f("UIRate", UIRate);
  f("isRating", isRating);
}

void Rate::Operations(wg::OperationTable& t) {
  t("OnRate", [this](bool five) { OnRate(five); });
  t("Close", [this] { Close(); });
}

void Rate::Awake() {
  // The focus callback holds a handle instead of a bare pointer, so a report that arrives after
  // this component is gone does nothing.
  wg::Handle<Rate> self(this);
  wg::Application::OnFocus(this, [self](bool focused) {
    if (Rate* r = self.Get()) r->OnFocus(focused);
  });
}

// Decided once every object of the menu exists, so the box consulted is this menu's.
void Rate::Start() {
  if (Library::Rating()) return;
  if (Msgbox* box = Msgbox::Instance.Get(); box && box->IsBusy()) return;
  if (!Library::isPlayed()) return;
  if (wg::Random::Range(0, 4) == 0)
    if (wg::GameObject* p = UIRate.Get()) p->SetActive(true);
}

void Rate::OnRate(bool is5Stars) {
  if (wg::GameObject* p = UIRate.Get()) p->SetActive(false);
  if (!is5Stars) return Thanks();
  // Set before the page opens, so the return of focus finds it.
  isRating = true;
  wg::Desktop::OpenAddress(wg::Deployment::Current().StorePage());
}

void Rate::Thanks() {
  Library::Rating(true);
  if (Msgbox* box = Msgbox::Instance.Get())
    box->Show("Thank you for the stars rating of us.", MsgboxButtons::OK, MsgboxStatus::Information);
}

void Rate::Close() {
  if (wg::GameObject* p = UIRate.Get()) p->SetActive(false);
}

void Rate::OnFocus(bool focused) {
  // Losing focus to the store page is ignored; only a return with a rating under way counts. The
  // flag is cleared before the thanks, so later focus changes do not repeat them.
  if (!focused || !isRating) return;
  isRating = false;
  Thanks();
}

}  // namespace wg
