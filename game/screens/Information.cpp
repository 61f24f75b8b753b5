/*
 * Shows the level's counters and opens its end panels. A coin gain goes to the saved balance first
 * and becomes the target DefCoins; Update then rolls CurrentCoins towards it and writes the text.
 * Gems are counted here, and the last one needed opens the level-clear panel, while hearts and the
 * lost part of one come in through ChangedHearts. The hero is looked up in Start; without him the
 * portrait is left alone, while coins and gems still work.
 */
#include "game/screens/Information.h"

#include <cstdio>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/core/Lookup.h"
#include "game/player/HealthManager.h"
#include "game/screens/PanelMotion.h"

namespace wg {

WG_REGISTER_COMPONENT(Information);

namespace {

void SetText(const wg::Handle<wg::Text>& t, int value) {
  if (t) t->text = Information::TwoDigits(value);
}

}  // namespace

void Information::Fields(wg::FieldList& f) {
  f("hm", hm);
  f("TCoins", TCoins);
  f("TBalls", TBalls);
  f("THearts", THearts);
  f("HeartMask", HeartMask);
  f("LoseMenu", LoseMenu);
  f("TouchOverlay", TouchOverlay);
  f("Portrait", Portrait);
  f("DefCoins", DefCoins);
  f("CurrentCoins", CurrentCoins);
  f("TempCount", TempCount);
  f("TotalWishGem", TotalWishGem);
  f("isLevelClear", isLevelClear);
}

void Information::Operations(wg::OperationTable& t) {
  t("PlusCoins", [this](int v) { PlusCoins(v); });
  t("PlusWishGem", [this] { PlusWishGem(); });
  t("ShowLevelClear", [this] { ShowLevelClear(); });
  t("ShowLoseMenu", [this](bool show) { ShowLoseMenu(show); });
  t("UpdateCoins", [this] { UpdateCoins(); });
}

std::string Information::TwoDigits(int value) {
  // Sixteen characters hold any 32-bit int with its sign and the ending zero.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

void Information::FindChildren() {
  wg::GameObject* go = gameObject();
  TCoins = ChildComponent<wg::Text>(go, "Coins/Text");
  TBalls = ChildComponent<wg::Text>(go, "Balls/Text");
  THearts = ChildComponent<wg::Text>(go, "Hearts/Text");
  Portrait = ChildComponent<wg::Image>(go, "Portrait/Hero");
  HeartMask = go->Find("Hearts/Sprites/Mask");
  LoseMenu = go->Find("Lose Menu");
  if (wg::Scene* s = scene()) TouchOverlay = s->Find("Touch Overlay");
}

void Information::Awake() {
  FindChildren();
  // Both start at the saved balance, so opening a level shows it without a roll.
  DefCoins = CurrentCoins = Library::Coins();
  UpdateCoins();
  SetText(TBalls, TotalWishGem);
}

void Information::Start() {
  wg::GameObject* hero = scene() ? scene()->FindWithTag("Player") : nullptr;
  hm = wg::Handle<HealthManager>(hero ? hero->GetComponent<HealthManager>() : nullptr);
  if (hm) SetText(THearts, hm->TotalHeart);
  FollowHeroForm();
}

// Runs every frame, paused or not, so the balance keeps rolling under a menu.
void Information::Update() {
  if (CurrentCoins == DefCoins) return;
  CurrentCoins = static_cast<int>(wg::MoveTowards(float(CurrentCoins), float(DefCoins), float(TempCount)));
  UpdateCoins();
}

void Information::LateUpdate() { FollowHeroForm(); }

// The portrait shows the hero's own sheet, so it changes with each transformation.
void Information::FollowHeroForm() {
  if (!Portrait || !hm) return;
  wg::GameObject* sprites = hm->gameObject()->Find("Sprites");
  auto* sr = sprites ? sprites->GetComponent<wg::SpriteRenderer>() : nullptr;
  // An empty atlas name is passed over, so the portrait keeps its last picture.
  if (sr && !sr->atlas.empty() && Portrait->atlas != sr->atlas) Portrait->atlas = sr->atlas;
}

void Information::PlusCoins(int Value) {
  // A gain of 700 gives a step of 46: 15 frames cover 690 and the next lands the last 10. Below 30
  // the step is 1, so a gain of 20 takes 20 frames.
  TempCount = Value >= kRollFrames ? Value / kRollFrames : 1;
  Library::PlusCoins(Value);
  DefCoins = Library::Coins();
}

void Information::PlusWishGem() {
  TotalWishGem += 1;
  SetText(TBalls, TotalWishGem);
  // Equality, not "at least": a gem picked up after the seventh does not open the panel again.
  if (TotalWishGem == kGemsToClear) ShowLevelClear();
}

void Information::ChangedHearts(int Total, float Value_Mask) {
  SetText(THearts, Total);
  if (!HeartMask) return;
  // With Value_Mask 0.25 the child gets a y scale of 4, and the product stays 1. At 0 the mask has
  // no height, and the child takes 1 to avoid a division by zero.
  HeartMask->transform().localScale = {1, Value_Mask};
  // The greyed heart under the mask keeps its shape: the mask crops it instead of
  // squashing it.
  if (wg::GameObject* inner = HeartMask->Child(0))
    inner->transform().localScale = {1, Value_Mask > 0 ? 1 / Value_Mask : 1};
}

void Information::SetOverlay(bool active) {
  if (TouchOverlay) TouchOverlay->SetActive(active);
}

void Information::ShowLevelClear() {
  SetOverlay(false);
  if (hm) {
    hm->OnLockHealth = true;
    // A lock of its own: an ultimate that ends under the panel reopens OnLockHealth.
    hm->OnLockLevelClear = true;
  }
  if (wg::GameObject* panel = gameObject()->Find("Level Clear")) panel->SetActive(true);
}

void Information::ShowLoseMenu(bool isShow) {
  // Both calls share _HideLose, so showing the panel while it is closing cancels the pending
  // switch-off that would otherwise hide it again.
  if (isShow) PanelMotion::Show(*this, LoseMenu.Get(), _HideLose);
  else PanelMotion::Hide(*this, LoseMenu.Get(), _HideLose);
  SetOverlay(!isShow);
}

void Information::UpdateCoins() { SetText(TCoins, CurrentCoins); }

}  // namespace wg
