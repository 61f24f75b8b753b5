/*
 * Settles the result of a cleared level and then reveals it in step with an animation. Start rates
 * the hearts, saves a better rating and unlocks the next level before anything is counted up.
 * Animation events drive the rest: OpenStars and CloseStars walk the slots through CountFXStar,
 * and Handles counts kills on its first call and coins on its second, holding the animation still
 * while WaitPlus runs. The buttons leave through SceneFlow, using the level name and number worked
 * out in Start.
 */
#include "game/screens/LevelClear.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/core/Library.h"
#include "game/core/Lookup.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "game/screens/SceneFlow.h"

namespace wg {

WG_REGISTER_COMPONENT(LevelClear);

void LevelClear::Fields(wg::FieldList& f) {
  f("anim", anim);
  f("hm", hm);
  f("TotalKill", TotalKill);
  f("Bonus", Bonus);
  f("FxStars", FxStars);
  f("Namelevel", Namelevel);
  f("CountIndex", CountIndex);
  f("CurrentStar", CurrentStar);
  f("CountFXStar", CountFXStar);
  f("IndexNextLevel", IndexNextLevel);
  f("CurrentLv", CurrentLv);
  f("OnShow", OnShow);
  f("Star_0_0", Star_0_0);
  f("Star_1_1", Star_1_1);
}

void LevelClear::Operations(wg::OperationTable& t) {
  t("OpenStars", [this] { OpenStars(); });
  t("CloseStars", [this] { CloseStars(); });
  t("Handles", [this] { Handles(); });
  t("OnNext", [this] { OnNext(); });
  t("OnReload", [this] { OnReload(); });
  t("OnMainScene", [this] { OnMainScene(); });
  t("ShowRewardAds", [this] { ShowRewardAds(); });
}

void LevelClear::FindParts() {
  wg::GameObject* go = gameObject();
  TotalKill = ChildComponent<wg::Text>(go, "TotalKill");
  Bonus = ChildComponent<wg::Text>(go, "Bonus");
  anim = GetComponent<wg::Animator>();
  wg::GameObject* hero = scene() ? scene()->FindWithTag("Player") : nullptr;
  hm = wg::Handle<HealthManager>(hero ? hero->GetComponent<HealthManager>() : nullptr);
  FxStars.clear();
  // A slot that is not found still takes its place, so index k remains star k + 1.
  for (const char* slot : {"Star1/Fx Star", "Star2/Fx Star", "Star3/Fx Star"}) FxStars.emplace_back(go->Find(slot));
}

// The result is settled before any of the reveal, so leaving early keeps it.
void LevelClear::Start() {
  OnShow = true;
  FindParts();
  Namelevel = scene() ? scene()->Name() : std::string();
  SetStarAndLevel();
}

void LevelClear::SetStarAndLevel() {
  const int old = Library::LevelStar(Namelevel, -1);
  // Hearts can read below zero after a death under a panel: never index a slot below the first.
  CurrentStar = std::clamp(hm ? hm->TotalHeart : 0, 0, kMaxStars);
  ShowUnearnedStars();
  // With 3 stars saved and 2 hearts now, nothing is written, though the panel shows 2.
  if (old < CurrentStar) Library::LevelStar(Namelevel, CurrentStar);
  Unlock();
}

void LevelClear::ShowUnearnedStars() {
  // With one star earned this covers slots 2 and 3; with three it does nothing.
  for (int slot = CurrentStar + 1; slot <= kMaxStars; ++slot) {
    const size_t i = static_cast<size_t>(slot - 1);
    wg::GameObject* fx = i < FxStars.size() ? FxStars[i].Get() : nullptr;
    auto* image = fx && fx->Parent() ? fx->Parent()->GetComponent<wg::Image>() : nullptr;
    if (image) image->frame = slot == 2 ? Star_0_0 : Star_1_1;
  }
}

void LevelClear::Unlock() {
  const auto unlocked = SceneFlow::LevelNumberOf(Library::CurrentLevel());
  const auto cleared = SceneFlow::LevelNumberOf(Namelevel);
  // The way on depends on this level alone: an unreadable saved level must not send
  // "next" to "Level0".
  if (cleared) {
    IndexNextLevel = *cleared + 1;
    CurrentLv = *cleared;
  }
  if (!unlocked || !cleared) {
    wg::LogError("don't convert string to int.");
    return;
  }
  // Progress moves on only from the furthest level: with Level5 saved, clearing Level5 saves
  // Level6, while replaying Level3 changes nothing here yet still leads on to Level4.
  if (*unlocked == *cleared) Library::CurrentLevel("Level" + std::to_string(*unlocked + 1));
}

LevelClear::Count LevelClear::CountFor(int value) {
  Count c;
  // A value of 100 gives 15 steps of 6, 0.06 s apart, which stop at 90; WaitPlus then writes the
  // true value. A value of 4 gives 4 steps of 1, 0.17 s apart, and 0 gives no steps.
  c.steps = value < kMaxCountSteps ? value : kMaxCountSteps;
  c.increment = static_cast<int>(static_cast<float>(value) / kMaxCountSteps);
  if (c.increment == 0) c.increment = 1;
  c.wait = static_cast<float>(21 - c.steps) / 100.0f;
  return c;
}

wg::Sequence LevelClear::WaitPlus() {
  // Freezes the animation so that its next event waits for the count; the last line of this
  // sequence sets it going again.
  if (anim) anim->speed = 0;
  const bool coins = CountIndex == 2;
  const int value = coins ? Library::TotalCoins : Library::Totalkill;
  wg::Handle<wg::Text> text = coins ? Bonus : TotalKill;
  const std::string label = coins ? "Bonus : " : "Total Kill : ";
  const Count c = CountFor(value);
  int shown = 0;
  for (int i = 0; i < c.steps; ++i) {
    co_await wg::Wait(c.wait);
    shown += c.increment;
    if (text) text->text = label + Information::TwoDigits(shown);
  }
  if (text) text->text = label + Information::TwoDigits(value);
  if (anim) anim->speed = 1;
}

void LevelClear::OpenStars() {
  // The counter moves on for an unearned star too, so CloseStars acts on the slot of the latest
  // call: with 2 stars, the third call lights nothing.
  const int k = CountFXStar;
  CountFXStar += 1;
  if (CurrentStar >= k + 1 && k < static_cast<int>(FxStars.size()) && FxStars[k]) FxStars[k]->SetActive(true);
}

void LevelClear::CloseStars() {
  // Before the first OpenStars this is -1, which the test below rejects.
  const int k = CountFXStar - 1;
  if (k >= 0 && k < static_cast<int>(FxStars.size()) && FxStars[k]) FxStars[k]->SetActive(false);
}

void LevelClear::Handles() {
  CountIndex += 1;
  if (CountIndex == 2) {
    if (wg::GameObject* gift = gameObject()->Find("Gift")) gift->SetActive(true);
    wg::GameObject* parent = gameObject()->Parent();
    if (auto* info = parent ? parent->GetComponentInParent<Information>() : nullptr) info->isLevelClear = true;
  }
  if (CountIndex <= 2) StartSequence(WaitPlus());
}

void LevelClear::OnNext() {
  // An unreadable level name leaves IndexNextLevel at 0, and the last level gives a number past
  // Totallevel; both go to the main menu.
  if (IndexNextLevel > Library::Totallevel || IndexNextLevel < 1) return OnMainScene();
  SceneFlow::LoadThroughLoading("Level" + std::to_string(IndexNextLevel));
}

void LevelClear::OnReload() { SceneFlow::LoadThroughLoading(Namelevel); }

void LevelClear::OnMainScene() { SceneFlow::LoadThroughLoading(SceneFlow::kMainScene); }

// The advert handler hides the gift whatever the result, and pays a reward character's
// pending claim before the gift's own coins.
void LevelClear::ShowRewardAds() {
  if (Ads* ads = Ads::OfMainCamera()) ads->ShowRewardedAd();
}

}  // namespace wg
