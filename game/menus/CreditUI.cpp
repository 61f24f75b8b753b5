/*
 * Moves a scroll view down a little on each Update while AutoScroll is set. Each enable starts
 * again from the top, and resuming takes the view's own position as the new start. Closing gives
 * the screen back to the Buttons column.
 */
#include "game/menus/CreditUI.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/Buttons.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(CreditUI);

void CreditUI::Fields(wg::FieldList& f) {
  f("NewPosition", NewPosition);
  f("AutoScroll", AutoScroll);
}

void CreditUI::Operations(wg::OperationTable& t) {
  t("Open", [this] { Open(); });
  t("Close", [this] { Close(); });
  t("PauseAutoScroll", [this] { PauseAutoScroll(); });
  t("ResumeAutoScroll", [this] { ResumeAutoScroll(); });
}

void CreditUI::OnEnable() {
  AutoScroll = true;
  NewPosition = {0, 1};
  // The object is enabled on each opening, but the lookups are needed once.
  if (!found_) {
    found_ = true;
    scrollRect = menu::ChildComponent<wg::ScrollView>(gameObject(), "Content");
    if (wg::GameObject* p = gameObject()->Parent()) buttons = menu::ChildComponent<Buttons>(p, "Buttons");
  }
  if (wg::ScrollView* sv = scrollRect.Get()) sv->SetNormalizedPosition(1);
}

void CreditUI::Update() {
  if (!AutoScroll) return;
  // From 1 to 0 takes about 10,000 frames, near 167 seconds at 60 a second; the clamp holds the
  // end.
  NewPosition.y = std::max(0.0f, NewPosition.y - kStep);
  if (wg::ScrollView* sv = scrollRect.Get()) sv->SetNormalizedPosition(NewPosition.y);
}

void CreditUI::Open() { gameObject()->SetActive(true); }

void CreditUI::Close() {
  menu::PlayClick();
  if (Buttons* b = buttons.Get()) b->OnOpen();
  gameObject()->SetActive(false);
}

void CreditUI::PauseAutoScroll() { AutoScroll = false; }

void CreditUI::ResumeAutoScroll() {
  // Without this the list would jump back to where the pause began.
  if (wg::ScrollView* sv = scrollRect.Get()) NewPosition = {0, sv->verticalNormalizedPosition};
  AutoScroll = true;
}

}  // namespace wg
