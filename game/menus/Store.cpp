/*
 * Sells heroes and their upgrades for coins, and scrolls the list by itself until the player acts.
 * BuyorSelected and Upgrade check the price, put the purchase in FormBuy and ask through the
 * message box; the matching callback changes the profile and redraws coins and items. FormBuy is
 * shared by both kinds of purchase, so it holds one pending question at a time. SetbtonOpen and
 * ClosePage flip their flags on each call and must stay in step with the page's animations.
 */
#include "game/menus/Store.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/menus/Buttons.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Msgbox.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(Store);

void Store::Fields(wg::FieldList& f) {
  f("PointReviewCharacters", PointReviewCharacters);
  f("WaitReview", WaitReview);
  f("CountWaitTime", CountWaitTime);
  f("SpeedMoveCharacter", SpeedMoveCharacter);
  f("CountIndexPoints", CountIndexPoints);
  f("IsOpen", IsOpen);
  f("IsCompleteOpen", IsCompleteOpen);
  f("IsCancelAutoReview", IsCancelAutoReview);
  f("IsNextReview", IsNextReview);
  f("FisrtReview", FisrtReview);
  f("atlas", atlas);
  f("GreenButton", GreenButton);
  f("YellowButton", YellowButton);
}

void Store::Operations(wg::OperationTable& t) {
  t("OnOpen", [this] { OnOpen(); });
  t("OnClose", [this] { OnClose(); });
  t("BuyorSelected", [this](const std::string& n) { BuyorSelected(n); });
  t("Upgrade", [this](const std::string& n) { Upgrade(n); });
  t("CancelAutoReview", [this] { CancelAutoReview(); });
  t("SetbtonOpen", [this] { SetbtonOpen(); });
  t("ClosePage", [this] { ClosePage(); });
}

void Store::Start() {
  // Makes sure the default hero is owned, so that at least one item can be selected even on a new
  // profile.
  if (!Library::ActiveCharacter(Library::kDefaultCharacter, false)) Library::ActiveCharacter(Library::kDefaultCharacter, true);
  wg::GameObject* go = gameObject();
  anim = GetComponent<wg::Animator>();
  if (wg::GameObject* p = go->Parent()) buttons = menu::ChildComponent<Buttons>(p, "Buttons");
  Coins = menu::ChildComponent<wg::Text>(go, "Coins/Text");
  Content = go->Find("ScrollRect/Content");
  // The scroll view is taken from Content's direct parent; without one, the automatic scrolling
  // does nothing.
  if (wg::GameObject* c = Content.Get(); c && c->Parent()) scrollrect = c->Parent()->GetComponent<wg::ScrollView>();
  // The buttons stay unusable until SetbtonOpen is first called.
  SetActiveButtons(false);
  SetStateItems();
  UpdateCoins();
}

void Store::SetStateItems() {
  if (!Content) return;
  const std::string selected = Library::CurrentCharcter();
  for (const auto& item : Content->Children()) {
    // The item's object name is also the hero's key in the profile, so renaming an item in the
    // scene cuts it off from its saved level and ownership.
    const std::string& n = item->name;
    if (wg::Text* level = menu::ChildComponent<wg::Text>(item.get(), "Level").Get())
      level->text = "Level" + std::to_string(Library::LevelCharacter(n, -1));
    // An item not yet owned keeps the label the scene gave it, because BuyorSelected reads the
    // price from that text. Overwriting it here would make the hero impossible to buy.
    if (!Library::ActiveCharacter(n, false)) continue;
    const bool chosen = n == selected;
    menu::SetFace(menu::ChildComponent<wg::Image>(item.get(), "BuyorSelected").Get(),
                  chosen ? GreenButton : YellowButton, atlas);
    if (wg::Text* t = menu::ChildComponent<wg::Text>(item.get(), "BuyorSelected/Text").Get())
      t->text = chosen ? "Selected" : "Select";
  }
}

void Store::UpdateCoins() {
  if (wg::Text* t = Coins.Get()) t->text = Information::TwoDigits(Library::Coins());
}

void Store::Tell(const std::string& message, bool error) {
  if (Msgbox* box = Msgbox::Instance.Get())
    box->Show(message, MsgboxButtons::OK, error ? MsgboxStatus::Error : MsgboxStatus::Information);
}

void Store::Ask(const std::string& question, void (Store::*answer)(bool)) {
  Msgbox* box = Msgbox::Instance.Get();
  // With no message box in the scene nothing is asked, so nothing is bought.
  if (!box) return;
  // The answer arrives after the box's close animation, when this store may be gone; the handle
  // then turns the answer into nothing.
  wg::Handle<Store> self(this);
  box->Show(question, MsgboxButtons::YesNo, YesNoCallback{[self, answer](bool yes) {
              if (Store* s = self.Get()) (s->*answer)(yes);
            }});
}

void Store::BuyorSelected(const std::string& name) {
  IsCancelAutoReview = true;
  menu::PlayClick();
  if (name == Library::CurrentCharcter()) return;
  // An owned hero is selected at once, with no question and no cost.
  if (Library::ActiveCharacter(name, false)) {
    Library::CurrentCharcter(name);
    SetStateItems();
    return;
  }
  wg::Text* priceText = Content ? menu::ChildComponent<wg::Text>(Content.Get(), name + "/BuyorSelected/Text").Get() : nullptr;
  int price = 0;
  // The price is the label without its dollar sign, so "$500" costs 500. A label that is not a
  // number marks a hero that is not for sale.
  if (!priceText || !menu::ParseNumber(priceText->text, "$", price)) {
    Tell("This character is not currently sold in this version.", true);
    return;
  }
  if (Library::Coins() < price) {
    Tell("You don't have enough coins to buy.", true);
    return;
  }
  Ask("Do you really want to buy!", &Store::CallbackBuyItems);
  // Ask returns at once and the answer comes only after the box has closed, so filling FormBuy
  // after the call is still in time for the callback.
  FormBuy::cost = price;
  FormBuy::name = name;
}

void Store::CallbackBuyItems(bool IsYes) {
  if (!IsYes) return;
  // Owning the hero makes SetStateItems replace the price label with "Select".
  Library::ActiveCharacter(FormBuy::name, true);
  Library::Coins(Library::Coins() - FormBuy::cost);
  UpdateCoins();
  SetStateItems();
}

void Store::Upgrade(const std::string& name) {
  IsCancelAutoReview = true;
  menu::PlayClick();
  // Only owned heroes can be upgraded; for others the click has no further effect.
  if (!Library::ActiveCharacter(name, false)) return;
  const int L = Library::LevelCharacter(name, -1);
  // At or past the top (a hand-edited profile may say 12): no further upgrade.
  if (L >= kMaxLevel) {
    Tell("You upgraded to maximum.", false);
    return;
  }
  // The cost grows with the present level: a hero at level 3 pays three times kCostPerLevel.
  const int cost = L * kCostPerLevel;
  if (Library::Coins() >= cost) {
    Ask("Do you really want to pay " + std::to_string(cost) + " coins to increase " +
            std::to_string(L * kPercentPerLevel) + "% damages?",
        &Store::CallbackUpgrade);
    FormBuy::name = name;
    FormBuy::cost = cost;
    return;
  }
  Tell("You do not have enough coins to upgrade.", true);
}

void Store::CallbackUpgrade(bool IsYes) {
  if (!IsYes) return;
  // The level is read again here because FormBuy carries only the name and the cost.
  const int L = Library::LevelCharacter(FormBuy::name, -1);
  // A draw of 5 or more raises the level by one and a lower draw leaves it alone; the coins are
  // taken in both cases.
  if (wg::Random::Range(1, 11) >= 5) {
    Library::LevelCharacter(FormBuy::name, L + 1);
    // This message opens from inside the box's own callback, which works because the box clears
    // its state before calling.
    Tell("Upgrade successfully.", false);
  } else {
    Tell("Upgrade failed.", true);
  }
  Library::Coins(Library::Coins() - FormBuy::cost);
  UpdateCoins();
  SetStateItems();
}

void Store::Update() { AutoReview(wg::Time::DeltaTime()); }

void Store::AutoReview(float dt) {
  // Moving between points needs at least two of them. Once cancelled, scrolling stays off until
  // the next OnOpen.
  if (IsCancelAutoReview || PointReviewCharacters.size() < 2) return;
  CountWaitTime += dt;
  // The timer is not reset until a point is reached, so after the wait has passed the view moves
  // on every frame.
  if (CountWaitTime < WaitReview) return;
  wg::ScrollView* sv = scrollrect.Get();
  if (!sv) return;
  const int last = static_cast<int>(PointReviewCharacters.size()) - 1;
  // The index is a scene field and may not fit the list, so it is brought into range before it is
  // used.
  CountIndexPoints = std::clamp(CountIndexPoints, 0, last);
  const float t = PointReviewCharacters[size_t(CountIndexPoints)];
  const float k = std::clamp(SpeedMoveCharacter, 0.0f, 1.0f);
  // k is the share of the remaining distance kept each frame: from 1.0 towards 0.5 with k 0.9, the
  // next position is 0.95. At 0 the view jumps to the point, and at 1 it does not move.
  const float y = t + (sv->verticalNormalizedPosition - t) * k;
  sv->SetNormalizedPosition(y);
  // The approach shrinks by a share each time and might never land exactly, so within 0.001 counts
  // as arrived.
  if (std::fabs(y - t) > 0.001f) return;
  CountWaitTime = 0;
  if (FisrtReview) {
    FisrtReview = false;
    WaitReview *= 2;
  }
  // Turns round at either end. With three points, starting at 1 and going up, the order is 1, 2,
  // 1, 0, 1.
  if (CountIndexPoints == 0) IsNextReview = true;
  else if (CountIndexPoints == last) IsNextReview = false;
  CountIndexPoints += IsNextReview ? 1 : -1;
}

void Store::CancelAutoReview() { IsCancelAutoReview = true; }

void Store::ResetAutoReview() {
  // Done when the page has closed, so the next opening starts from position 1 with point 1 as its
  // first target.
  if (wg::ScrollView* sv = scrollrect.Get()) sv->SetNormalizedPosition(1);
  CountWaitTime = 0;
  CountIndexPoints = 1;
  IsNextReview = true;
  FisrtReview = true;
}

void Store::OnOpen() {
  // The only place that allows scrolling again after a purchase click, an upgrade click or a close
  // has cancelled it.
  IsCancelAutoReview = false;
  WaitReview *= 0.5f;
  if (wg::Animator* a = anim.Get()) {
    // ClosePage leaves the animator disabled, so it is enabled before playing.
    a->SetEnabled(true);
    a->Play("Open", 0);
  }
  UpdateCoins();
}

void Store::OnClose() {
  IsCancelAutoReview = true;
  menu::PlayClick();
  if (anim) anim->Play("Close", 0);
}

void Store::SetActiveButtons(bool set) { menu::SetButtonsUsable(gameObject(), set, 2); }

void Store::SetbtonOpen() {
  // Starting from false, the first call makes the page's buttons usable and the second makes them
  // unusable.
  IsCompleteOpen = !IsCompleteOpen;
  SetActiveButtons(IsCompleteOpen);
}

void Store::ClosePage() {
  const bool was = IsOpen;
  IsOpen = !IsOpen;
  // The call that marks the page open ends here; the one that marks it closed goes on to stop the
  // animator, rewind the list and bring back the Buttons panel.
  if (!was) return;
  if (anim) anim->SetEnabled(false);
  ResetAutoReview();
  if (Buttons* b = buttons.Get()) b->OnOpen();
}

}  // namespace wg
