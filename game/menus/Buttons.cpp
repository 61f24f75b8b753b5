/*
 * A menu press goes through Choose, which stores the action in btAction and starts the column's
 * way out. OnBackButtons turns the effects and buttons off, plays "Move Back" and sets OnClose;
 * OnCloseThis then hides the children and hands btAction to Run. OnOpen reverses all this, called
 * by a page that closes, by OnFocus after a trip to more games, or at once when Run found nothing
 * to open. The flags keep the order: IsClosing blocks a second exit, OnClose admits one
 * OnCloseThis per exit, and OnAction tells that the column is back.
 */
#include "game/menus/Buttons.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/Desktop.h"
#include "engine/ui/Button.h"
#include "game/ads/Ads.h"
#include "game/core/ServerConfig.h"
#include "game/menus/CreditUI.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Settings.h"
#include "game/menus/Store.h"

namespace wg {

WG_REGISTER_COMPONENT(Buttons);

namespace {

// Puts `fx` where `at` is. Siblings share a parent, so local positions do; that also holds
// while the column is scaled to nothing at the start of its "Move".
void PlaceAt(wg::GameObject* fx, const wg::GameObject& at) {
  if (!fx) return;
  if (fx->Parent() == at.Parent()) fx->transform().localPosition = at.transform().localPosition;
  else fx->transform().SetPosition(at.transform().Position());
}

}  // namespace

void Buttons::Fields(wg::FieldList& f) {
  f("play", play);
  f("OpenFxPlay", OpenFxPlay);
  f("OnClose", OnClose);
  f("OnAction", OnAction);
  f("IsMoreGames", IsMoreGames);
  f("IsClosing", IsClosing);
  f("btAction", btAction);
}

void Buttons::Operations(wg::OperationTable& t) {
  t("OnLoadLevel", [this] { OnLoadLevel(); });
  t("OnStore", [this] { OnStore(); });
  t("OnSettings", [this] { OnSettings(); });
  t("OnFreeCoins", [this] { OnFreeCoins(); });
  t("OnMoreGames", [this] { OnMoreGames(); });
  t("OnCredit", [this] { OnCredit(); });
  t("OnOpen", [this] { OnOpen(); });
  t("OnCloseThis", [this] { OnCloseThis(); });
  t("OpenOrCloseFxPlay", [this] { OpenOrCloseFxPlay(); });
}

void Buttons::Awake() {
  // The callback holds a handle instead of this, so a focus change after the component is gone
  // does nothing.
  wg::Handle<Buttons> self(this);
  wg::Application::OnFocus(this, [self](bool focused) {
    if (Buttons* b = self.Get()) b->OnFocus(focused);
  });
}

void Buttons::Start() {
  wg::GameObject* go = gameObject();
  Xet = go->Find("Xet");
  GB = go->Find("GB");
  Sparks = go->Find("Sparks");
  if (wg::GameObject* ui = go->Parent()) {
    levelSelect = menu::ChildComponent<LevelSelect>(ui, "Level Select");
    store = menu::ChildComponent<Store>(ui, "Store");
    settings = menu::ChildComponent<Settings>(ui, "Settings");
    creditUI = menu::ChildComponent<CreditUI>(ui, "Credit UI");
  }
  anim = GetComponent<wg::Animator>();
  if (wg::GameObject* p = play.Get()) {
    PlaceAt(Sparks.Get(), *p);
    PlaceAt(Xet.Get(), *p);
  }
}

bool Buttons::IsEffect(const wg::GameObject* g) const { return g == Xet.Get() || g == GB.Get() || g == Sparks.Get(); }

void Buttons::Choose(BtActions action) {
  // Stored even while a close is under way, so the latest choice is the one that runs.
  btAction = action;
  OnClickBack();
}

void Buttons::OnClickBack() {
  OpenFxPlay = false;
  menu::PlayClick();
  OnBackButtons();
}

void Buttons::OnBackButtons() {
  if (IsClosing) return;
  // Stays set until OnOpen, so further presses cannot restart the animation.
  IsClosing = true;
  HandleOpenOrClose(false, false, false);
  SetActionButtons(false);
  if (anim) anim->Play("Move Back", 0);
  OnClose = true;
}

// Runs the pending action; true when the column must come back at once (nothing to
// open, or no address for more games).
bool Buttons::Run(BtActions action) {
  switch (action) {
    case BtActions::OnLoadLevel:
      if (LevelSelect* l = levelSelect.Get()) l->OnOpen();
      // The panels' handles double as the result: an empty one means no page exists to call OnOpen
      // later, so the column must return by itself.
      return !levelSelect;
    case BtActions::Store:
      if (Store* s = store.Get()) s->OnOpen();
      return !store;
    case BtActions::Settings:
      if (Settings* s = settings.Get()) s->OnOpen();
      return !settings;
    case BtActions::FreeCoins:
      if (Ads* ads = Ads::OfMainCamera()) ads->ShowRewardedAd();
      return Ads::OfMainCamera() == nullptr;
    case BtActions::OnMoreGames:
      if (!wg::Desktop::OpenAddress(ServerConfig::More)) return true;
      IsMoreGames = true;
      return false;
    case BtActions::Credit:
      if (CreditUI* c = creditUI.Get()) c->Open();
      return !creditUI;
    case BtActions::None:
      break;
  }
  return true;
}

void Buttons::OnCloseThis() {
  if (!OnClose) return;
  SetChildButtons(false);
  // Cleared before Run, which sets it again when the address opens.
  IsMoreGames = false;
  const bool back = Run(btAction);
  // These resets come before OnOpen, which sets OnAction to true; in the other order the returned
  // column would count as away.
  OnAction = false;
  btAction = BtActions::None;
  OnClose = false;
  if (back) OnOpen();
}

void Buttons::OnOpen() {
  OpenFxPlay = true;
  IsClosing = false;
  OnAction = true;
  SetActionButtons(true);
  SetChildButtons(true);
  if (anim) anim->Play("Move", 0);
}

void Buttons::OpenOrCloseFxPlay() {
  // While the column leaves, the effects stay as OnBackButtons left them, hidden.
  if (OnClose) return;
  HandleOpenOrClose(OpenFxPlay, OpenFxPlay, OpenFxPlay);
}

void Buttons::HandleOpenOrClose(bool IsXet, bool IsGB, bool IsSparks) {
  if (Xet) Xet->SetActive(IsXet);
  if (GB) GB->SetActive(IsGB);
  if (Sparks) Sparks->SetActive(IsSparks);
}

void Buttons::SetActionButtons(bool set) {
  for (const auto& child : gameObject()->Children())
    for (wg::Button* b : child->GetComponents<wg::Button>()) b->interactable = set;
}

void Buttons::SetChildButtons(bool set) {
  for (const auto& child : gameObject()->Children()) {
    // The effects follow HandleOpenOrClose, so they are not switched with the buttons.
    if (IsEffect(child.get())) continue;
    const bool show = set && (child->name != "Facebook" || (!ServerConfig::Fb->empty() && (*ServerConfig::Fb)[0]));
    child->SetActive(show);
  }
}

void Buttons::OnFocus(bool focused) {
  // OnAction is true once the column is back, so a later focus change does not replay its
  // entrance.
  if (focused && !OnAction && IsMoreGames) OnOpen();
}

}  // namespace wg
