/*
 * Moves a label between two fixed x positions, one on the Text22 call and one on disable, and
 * passes a close request to the parent's Buttons.
 */
#include "game/menus/_Gb.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/Buttons.h"

namespace wg {

WG_REGISTER_COMPONENT(_Gb);

void _Gb::Fields(wg::FieldList& f) { f("text2", text2); }

void _Gb::Operations(wg::OperationTable& t) {
  t("OnClose", [this] { OnClose(); });
  t("Text22", [this] { Text22(); });
}

void _Gb::OnDisable() { SetText2Position(kHiddenX); }

void _Gb::OnClose() {
  wg::GameObject* p = gameObject()->Parent();
  // Without a parent, or with one that has no Buttons, the request is dropped.
  if (Buttons* b = p ? p->GetComponent<Buttons>() : nullptr) b->HandleOpenOrClose(false, true, false);
}

void _Gb::Text22() { SetText2Position(kShownX); }

void _Gb::SetText2Position(float PosX) {
  if (wg::Text* t = text2.Get()) t->transform().localPosition.x = PosX;
}

}  // namespace wg
