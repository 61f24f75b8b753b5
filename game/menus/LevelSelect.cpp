/*
 * Shows the levels a page of kPerPage slots at a time and turns a click into a scene load. Start
 * picks the page holding the current level, and SetButtons redraws slots, page markers and arrows
 * after each page change. A choice is only noted in IndexLevel, then "Close" plays; ClosePage acts
 * on it, loading the level or, for 0, bringing the Buttons column back. SetbtonOpen and ClosePage
 * are toggles, so their calls have to alternate with opening and closing, and IsCompleteOpen holds
 * off input in between.
 */
#include "game/menus/LevelSelect.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/core/Loading.h"
#include "game/menus/Buttons.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Msgbox.h"

namespace wg {

WG_REGISTER_COMPONENT(LevelSelect);

namespace {

std::string Slot(int i) { return "Level (" + std::to_string(i) + ")"; }

}  // namespace

void LevelSelect::Fields(wg::FieldList& f) {
  f("CurrentPage", CurrentPage);
  f("TotalPage", TotalPage);
  f("IsOpen", IsOpen);
  f("IsCompleteOpen", IsCompleteOpen);
  f("atlas", atlas);
  f("CurrentLevel", CurrentLevel);
  f("LockLevel", LockLevel);
  f("UnLockLevel1", UnLockLevel1);
  f("UnLockLevel2", UnLockLevel2);
  f("UnLockLevel3", UnLockLevel3);
  f("ShowPage", ShowPage);
  f("HidePage", HidePage);
  f("BtActive", BtActive);
  f("BtInactive", BtInactive);
  f("IndexLevel", IndexLevel);
}

void LevelSelect::Operations(wg::OperationTable& t) {
  t("OnOpen", [this] { OnOpen(); });
  t("OnLoadLevel", [this](int i) { OnLoadLevel(i); });
  t("OnClose", [this](int i) { OnClose(i); });
  t("ChangedCurrentPage", [this](int v) { ChangedCurrentPage(v); });
  t("SetbtonOpen", [this] { SetbtonOpen(); });
  t("ClosePage", [this] { ClosePage(); });
}

void LevelSelect::Start() {
  wg::GameObject* go = gameObject();
  anim = GetComponent<wg::Animator>();
  if (wg::GameObject* p = go->Parent()) buttons = menu::ChildComponent<Buttons>(p, "Buttons");
  Levels = go->Find("Levels");
  Pages = go->Find("Pages");
  Next = menu::ChildComponent<wg::Image>(go, "Next");
  Back = menu::ChildComponent<wg::Image>(go, "Back");
  BtNext = menu::ChildComponent<wg::Button>(go, "Next");
  BtBack = menu::ChildComponent<wg::Button>(go, "Back");
  for (int i = 1; i <= kPerPage; ++i) {
    wg::GameObject* slot = Levels ? Levels->Find(Slot(i)) : nullptr;
    wg::Image* img = slot ? slot->GetComponent<wg::Image>() : nullptr;
    // A missing slot still adds an entry, so that startFaces_[i - 1] belongs to slot i. The faces
    // are read before SetButtons replaces them.
    startFaces_.push_back(img ? img->atlas + ":" + img->frame : std::string());
  }
  // The page must be known first, as SetButtons numbers the slots from it; SetButtons comes last
  // so that its locks override the general switch.
  CalculatePages();
  SetActiveButtons(false);
  SetButtons();
}

bool LevelSelect::CurrentNumber(int& out) { return menu::ParseNumber(Library::CurrentLevel(), "Level", out); }

void LevelSelect::CalculatePages() {
  // Integer division rounded up: with 10 a page, 25 levels would give (25 + 9) / 10 = 3 pages.
  TotalPage = (Library::Totallevel + kPerPage - 1) / kPerPage;
  int c = 0;
  if (!CurrentNumber(c)) {
    wg::LogError("Can't convert string to integer");
    CurrentPage = 0;
    return;
  }
  // Rounded up, then made zero-based: with 10 a page, level 10 would be on page 0 and level 11 on
  // (11 + 9) / 10 - 1 = 1.
  CurrentPage = c <= kPerPage ? 0 : (c + kPerPage - 1) / kPerPage - 1;
  // A hand-edited profile may name a level past the last page.
  CurrentPage = std::clamp(CurrentPage, 0, std::max(0, TotalPage - 1));
}

void LevelSelect::SetFace(wg::GameObject* slot, const std::string& face) {
  menu::SetFace(slot->GetComponent<wg::Image>(), face, atlas);
}

void LevelSelect::SetButtons() {
  SetBtNextAndBack();
  SetIconPages();
  int c = 1;  // unreadable: only the first level is open, so nobody is locked out
  CurrentNumber(c);
  for (int i = 1; i <= kPerPage && Levels; ++i) {
    wg::GameObject* slot = Levels->Find(Slot(i));
    if (!slot) continue;
    // With 10 a page, slot 3 at CurrentPage 2 would be level 23.
    const int n = i + CurrentPage * kPerPage;
    if (wg::Text* t = menu::ChildComponent<wg::Text>(slot, "Text").Get()) t->text = std::to_string(n);
    wg::GameObject* lock = slot->Find("Lock");
    wg::Button* b = slot->GetComponent<wg::Button>();
    const bool open = n <= c;
    if (lock) lock->SetActive(!open);
    if (b) b->interactable = open;
    if (n == c) {
      SetFace(slot, CurrentLevel);
    } else if (n < c) {
      const int stars = Library::LevelStar("Level" + std::to_string(n), -1);
      // Indexed by stars, so 1 to 3 pick the matching face; a passed level with no record (-1) or
      // any other count keeps the face the slot had at the start.
      const std::string* faces[] = {&startFaces_[size_t(i - 1)], &UnLockLevel1, &UnLockLevel2, &UnLockLevel3};
      SetFace(slot, stars >= 1 && stars <= 3 ? *faces[stars] : *faces[0]);
    } else {
      SetFace(slot, LockLevel);
    }
  }
}

void LevelSelect::SetIconPages() {
  if (!Pages) return;
  const std::string shown = "Page (" + std::to_string(CurrentPage + 1) + ")";
  for (const auto& marker : Pages->Children()) {
    wg::Image* img = marker->GetComponent<wg::Image>();
    if (!img) continue;
    menu::SetFace(img, marker->name == shown ? ShowPage : HidePage, atlas);
    img->SetNativeSize();
  }
}

void LevelSelect::SetBtNextAndBack() {
  // CurrentPage counts from 0, so on the last of three pages it is 2 and 2 + 1 equals TotalPage.
  const bool back = CurrentPage != 0, next = TotalPage != CurrentPage + 1;
  menu::SetFace(Back.Get(), back ? BtActive : BtInactive, atlas);
  if (BtBack) BtBack->interactable = back;
  menu::SetFace(Next.Get(), next ? BtActive : BtInactive, atlas);
  if (BtNext) BtNext->interactable = next;
}

void LevelSelect::SetActiveButtons(bool set) { menu::SetButtonsUsable(gameObject(), set, 2); }

// The player's calls wait until the panel has finished opening: a click during the
// opening would close it before its open-end calls and leave the menu with no buttons.
void LevelSelect::ChangedCurrentPage(int Value) {
  if (!IsCompleteOpen) return;
  menu::PlayClick();
  CurrentPage = std::clamp(CurrentPage + Value, 0, std::max(0, TotalPage - 1));
  SetButtons();
}

void LevelSelect::OnLoadLevel(int Index) {
  if (!IsCompleteOpen) return;
  menu::PlayClick();
  // Index 0 means leaving without a level and must not be shifted, or past the first page it would
  // become a real level number.
  IndexLevel = Index != 0 ? Index + CurrentPage * kPerPage : 0;
  // -1 makes OnClose keep IndexLevel and skip a second click sound; a level beyond Totallevel
  // leaves the panel open.
  if (IndexLevel <= Library::Totallevel) return OnClose(-1);
  if (Msgbox* box = Msgbox::Instance.Get())
    box->Show("This level is not currently available, please wait for the next update!", MsgboxButtons::OK,
              MsgboxStatus::Information);
}

void LevelSelect::OnClose(int Index) {
  if (!IsCompleteOpen) return;
  if (Index != -1) {
    menu::PlayClick();
    IndexLevel = Index;
  }
  if (anim) anim->Play("Close", 0);
}

void LevelSelect::OnOpen() {
  if (wg::Animator* a = anim.Get()) {
    // ClosePage disables the animator, so it has to be enabled again before "Open" can play.
    a->SetEnabled(true);
    a->Play("Open", 0);
  }
}

void LevelSelect::SetbtonOpen() {
  IsCompleteOpen = !IsCompleteOpen;
  SetActiveButtons(IsCompleteOpen);
  SetButtons();
}

void LevelSelect::ClosePage() {
  const bool was = IsOpen;
  IsOpen = !IsOpen;
  // A call that finds IsOpen false only records the opening; the one that finds it true carries
  // out the choice.
  if (!was) return;
  if (anim) anim->SetEnabled(false);
  if (IndexLevel == 0) {
    if (Buttons* b = buttons.Get()) b->OnOpen();
  } else if (Loading* l = Loading::Instance.Get()) {
    l->OnLoadScene("Level" + std::to_string(IndexLevel));
  }
}

}  // namespace wg
