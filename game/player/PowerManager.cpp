/*
 * Keeps the hero's power as one number and derives the HUD bar and the form from it frame by
 * frame. Spending, gaining and charging change CurrentPower at once and leave the bar's pace in
 * DefPower; UpdatePower then lets the bar creep towards the number. UseMaxPower switches the
 * max-power mode: it rescales the attack tables and starts a timer and a sound loop, and the timer
 * calls it again to end the mode. IsPauseMaxPower carries the mode over a death.
 */
#include "game/player/PowerManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/player/Config.h"
#include "game/player/Controller.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(PowerManager);

namespace {
constexpr int kChargePerFrame = 8;
// The step grows with the amount, so with TotalPower 1000 a change within one half takes about 27
// frames whatever its size: 250 is 0.5 of a half and moves 0.01875 per frame.
constexpr float kBarRate = 0.000075f;  // of a half per frame and per point of DefPower
constexpr int kMaxPowerSeconds = 30;
constexpr float kScale = 1.5f;
}  // namespace

void PowerManager::Fields(wg::FieldList& f) {
  f("Default", Default);
  f("MaxPower", MaxPower);
  f("TotalPower", TotalPower);
  f("MinusPowers", MinusPowers);
  f("CurrentPower", CurrentPower);
  f("DefPower", DefPower);
  f("DefPlayer", DefPlayer);
  f("CountTimeMaxPower", CountTimeMaxPower);
  f("IsPlus", IsPlus);
  f("IsAnimText", IsAnimText);
  f("IsMaxPower", IsMaxPower);
  f("IsPauseMaxPower", IsPauseMaxPower);
}

void PowerManager::FindCollaborators() {
  wg::GameObject* go = gameObject();
  ctl = GetComponent<Controller>();
  config = GetComponent<Config>();
  hm = GetComponent<HealthManager>();
  animSprite = GetComponent<wg::Animator>();
  if (wg::GameObject* s = go->Find("Sprites")) sr = s->GetComponent<wg::SpriteRenderer>();
  xet = go->Find("Xet");
  if (xet) AudioXet = xet->GetComponent<wg::AudioSource>();
  if (wg::GameObject* hud = scene()->Find("Information")) {
    if (wg::GameObject* label = hud->Find("PowerBar/TPower")) anim = label->GetComponent<wg::Animator>();
    PowerBar1 = hud->Find("PowerBar/power1");
    PowerBar2 = hud->Find("PowerBar/power2");
  }
}

void PowerManager::Start() {
  FindCollaborators();
  CurrentPower = TotalPower;
}

void PowerManager::Update() {
  UpdateVolumeXet();
  UpdatePower();
  ChangedPlayer();
  ChangedPower();
  CheckMaxPower();
}

// --- spending and gaining ------------------------------------------------------------------

bool PowerManager::MinusPower(int Minus) {
  if (CurrentPower < Minus) return false;
  CurrentPower -= Minus;
  DefPower = Minus;
  return true;
}

void PowerManager::PlusPower(int Plus) {
  CurrentPower = std::min(TotalPower, CurrentPower + Plus);
  DefPower = Plus;
}

// The charge: a fixed gain per frame, not per second.
void PowerManager::ChangedPower() {
  if (!IsPlus || CurrentPower == TotalPower) return;
  CurrentPower = std::min(TotalPower, CurrentPower + kChargePerFrame);
  // With TotalPower 1000 the charge adds 0.016 of a half per frame, but this pace moves the bar by
  // 0.0075, so the bar trails the number and catches up after the charge stops.
  DefPower = 100;
}

void PowerManager::UpdateVolumeXet() {
  if (AudioXet && AudioXet->GetVolume() != Library::SoundFxVolume()) AudioXet->SetVolume(Library::SoundFxVolume());
}

// --- the two-half bar --------------------------------------------------------------------

void PowerManager::UpdatePower() {
  const float half = static_cast<float>(TotalPower / 2);
  const float power = static_cast<float>(CurrentPower);
  // The first bar covers the lower half, the second the upper. With 1000 in total, 250 sends the
  // first to 0.5 and empties the second; 750 fills the first and sends the second to 0.5.
  if (power < half) MoveHalf(PowerBar1.Get(), PowerBar2.Get(), power / half, {0, 0});
  else MoveHalf(PowerBar2.Get(), PowerBar1.Get(), (power - half) / half, {1, 1});
}

void PowerManager::MoveHalf(wg::GameObject* moving, wg::GameObject* other, float target, wg::Vec2 otherScale) {
  if (!moving) return;
  wg::Vec2& s = moving->transform().localScale;
  if (target == s.x) {
    SettleLabel();
    return;
  }
  if (!IsAnimText) {
    if (anim) anim->Play("Changed");
    IsAnimText = true;
  }
  s = {wg::MoveTowards(s.x, target, static_cast<float>(DefPower) * kBarRate), 1};
  if (other) other->transform().localScale = otherScale;
}

void PowerManager::SettleLabel() {
  if (!IsAnimText) return;
  if (anim) anim->Play("Idle");
  IsAnimText = false;
}

// --- form by power ---------------------------------------------------------------------------

void PowerManager::ChangedPlayer() {
  // Between the thresholds the form depends on the one before: with 1000 in total, a transformed
  // hero stays so down to 501 and drops at 500, while a base hero at 501 to 999 stays in base.
  int form = HeroForm::Transformed;
  // Once back in the base form, it transforms again only on a full bar.
  if (CurrentPower <= TotalPower / 2) form = HeroForm::Base;
  else if (DefPlayer == HeroForm::Base && CurrentPower != TotalPower) form = HeroForm::Base;
  // A change that falls due during an attack is not lost: DefPlayer keeps the old form, so the
  // same test can apply it once the attack is over.
  if (form == DefPlayer || (ctl && ctl->CurrentAttack > HeroAttack::None) || !config) return;
  config->ChangedPlayer(form);
  DefPlayer = form;
}

// --- max power -------------------------------------------------------------------------------

void PowerManager::CheckMaxPower() {
  if (!hm) return;
  // The timer is not stopped here, so the 30 s run on through a death: a hero who dies at 12 and
  // revives at 20 gets the last 10.
  if (hm->IsDead && IsMaxPower) {
    IsPauseMaxPower = true;
    UseMaxPower(false);
  } else if (!hm->IsDead && IsPauseMaxPower) {
    UseMaxPower(true);
  }
}

void PowerManager::UseMaxPower(bool Set) {
  // Must come before the flag is cleared below, or a resume would look like a fresh start and
  // begin again at 0.
  if (Set && !IsPauseMaxPower) CountTimeMaxPower = 0;
  if (Set && IsPauseMaxPower) IsPauseMaxPower = false;
  // The tables change only when the mode really turns on or off: a second seed during
  // the mode restarts the count without scaling again.
  if (Set != IsMaxPower) CaculateMaxPower(Set);
  IsMaxPower = Set;
  if (xet) xet->SetActive(Set);
  if (Set) {
    if (sr) sr->material = MaxPower;
    // Two timers would both add to CountTimeMaxPower and end the mode in half the time.
    if (_StopMaxPower.WasStarted()) {
      StopSequence(_StopMaxPower);
      StopSequence(_PlaySoundMaxPower);
    }
    _StopMaxPower = StartSequence(StopMaxPower());
    _PlaySoundMaxPower = StartSequence(PlaySoundMaxPower());
  } else {
    if (sr) sr->material = Default;
    if (AudioXet) AudioXet->Stop();
  }
  if (animSprite) animSprite->SetBool("MaxPower", Set);
}

// Costs go the opposite way to the MinusHealths tables, hence !Set for them. Fractions are
// dropped: a cost of 250 becomes 166 in the mode.
void PowerManager::CaculateMaxPower(bool Set) {
  auto scale = [](std::vector<int>& table, bool up, size_t count) {
    for (size_t i = 0; i < count && i < table.size(); ++i) {
      const float v = static_cast<float>(table[i]);
      table[i] = wg::TruncToInt(up ? v * kScale : v / kScale);
    }
  };
  if (config) {
    scale(config->MinusHealths1, Set, config->MinusHealths1.size());
    scale(config->MinusHealths2, Set, config->MinusHealths2.size());
  }
  // The last attack keeps its cost.
  if (!MinusPowers.empty()) scale(MinusPowers, !Set, MinusPowers.size() - 1);
}

wg::Sequence PowerManager::StopMaxPower() {
  for (;;) {
    co_await wg::Wait(1);
    CountTimeMaxPower += 1;
    if (CountTimeMaxPower >= kMaxPowerSeconds) {
      // Ending while suspended by a death: the tables are already down; no resume.
      IsPauseMaxPower = false;
      UseMaxPower(false);
      co_return;
    }
  }
}

wg::Sequence PowerManager::PlaySoundMaxPower() {
  while (IsMaxPower) {
    if (xet) xet->SetActive(true);
    if (AudioXet) AudioXet->Play();
    co_await wg::Wait(1.332f);
    if (xet) xet->SetActive(false);
    co_await wg::Wait(0.4f);
  }
}

}  // namespace wg
