/*
 * Carries the hero's health through hits, deaths and revivals and mirrors it on the HUD. A hit
 * goes from TakeDamage to ChangedHealth; at 0 health that calls Die, then RequestRevival, and
 * CallbackRevival chooses between the delayed revival and the lose menu. Knock-back, recovery and
 * effects are sequences that wait and then change shared state, so flags that may have moved
 * meanwhile are tested after the wait. Update draws the bar towards CurrentHealth, so other
 * methods set the bar themselves only where it must jump.
 */
#include "game/player/HealthManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/ads/Ads.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/player/Attacks.h"
#include "game/player/Controller.h"
#include "game/player/MainCamera.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(HealthManager);

namespace {
constexpr float kKnockSlide = 0.2f;
constexpr float kHitRecovery = 0.4f;
constexpr float kBarRate = 0.0001f;  // of the bar per frame and per point of DefHealth
}  // namespace

void HealthManager::Fields(wg::FieldList& f) {
  f("TotalHealth", TotalHealth);
  f("TotalHeart", TotalHeart);
  f("RandomBreakDefent", RandomBreakDefent);
  f("CurrentHealth", CurrentHealth);
  f("DefHealth", DefHealth);
  f("DefPercentMask", DefPercentMask);
  f("OnLockHealth", OnLockHealth);
  f("OnLockLevelClear", OnLockLevelClear);
  f("IsHit", IsHit);
  f("IsDead", IsDead);
  f("IsBreakDefent", IsBreakDefent);
  f("BreakKnock", BreakKnock);
  f("IsAnimText", IsAnimText);
  f("IsLockHit", IsLockHit);
  f("IsRevivalDone", IsRevivalDone);
}

void HealthManager::Operations(wg::OperationTable& t) {
  t("TakeDamage", [this] { TakeDamage(); });
  t("PlusHealth", [this](int v) { PlusHealth(v); });
  t("PlusHeart", [this] { PlusHeart(); });
  t("CallbackRevival", [this] { CallbackRevival(); });
  t("BreakLockHit", [this] { BreakLockHit(); });
  t("StopKIFX", [this] { StopKIFX(); });
}

// --- start-up ------------------------------------------------------------------------

namespace {

template <class T>
T* ComponentAt(wg::GameObject* root, const char* path) {
  wg::GameObject* go = root ? root->Find(path) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void HealthManager::FindCollaborators() {
  wg::GameObject* go = gameObject();
  ctl = GetComponent<Controller>();
  anim = GetComponent<wg::Animator>();
  rgb = GetComponent<wg::Rigidbody2D>();
  attacks = GetComponent<Attacks>();
  BuffHP = ComponentAt<wg::ParticleSystem>(go, "Buff HP");
  RevivalFX = ComponentAt<wg::ParticleSystem>(go, "Revival");
  DeadFX = ComponentAt<wg::ParticleSystem>(go, "Dead");
  sr = ComponentAt<wg::SpriteRenderer>(go, "Sprites");
  if (wg::GameObject* level = go->Find("Level")) Level = level->Child(0);
  sm = SoundManager::InScene(scene());
  mc = MainCamera::OnMainCamera();
  ads = wg::Handle<Ads>(Ads::OfMainCamera());
  if (wg::GameObject* hud = scene()->Find("Information")) {
    infomation = hud->GetComponent<Information>();
    HealthBar = hud->Find("HealthBar/Life");
    animText = ComponentAt<wg::Animator>(hud, "HealthBar/Thealth");
  }
}

void HealthManager::Start() {
  FindCollaborators();
  // The field starts at 0 and TakeDamage ignores hits at 0, so health must be filled here before
  // the hero can be hurt.
  CurrentHealth = TotalHealth;
  ShowHearts(0);
  StartSequence(PlayRevivalFX());
}

void HealthManager::Update() { UpdateHealthBar(); }

// --- helpers ---------------------------------------------------------------------------

void HealthManager::PlayState(const char* state) {
  if (anim) anim->Play(state);
}

void HealthManager::SetBarScale(wg::Vec2 s) {
  if (HealthBar) HealthBar->transform().localScale = s;
}

void HealthManager::ShowHearts(float mask) {
  if (infomation) infomation->ChangedHearts(TotalHeart, mask);
}

// --- hits ------------------------------------------------------------------------------

void HealthManager::TakeDamage(int Damage, float Knock, int index, bool IsBreakDef) {
  // A dead hero takes no hits until revived, whatever its health says.
  if (CurrentHealth == 0 || OnLockHealth || OnLockLevelClear || IsDead) return;
  IsHit = false;
  // DefHealth is the bar's pace and keeps the full damage even when a guard reduces it below. A
  // hit of 50 drains 50 * 0.0001 = 0.005 of the bar per frame, so with 1000 total health its 0.05
  // takes about 10 frames; IsBreakDef fixes the pace at 0.01.
  DefHealth = IsBreakDef ? 100 : Damage;
  // Clears a broken guard left by an earlier hit; otherwise reacts below would be true even when
  // this hit is blocked.
  RestoreDefent();
  // Light hit: health only, no reaction, no defend rule.
  if (BreakKnock || (index <= EnemyAttack::Melee2 && wg::Random::Range(0, 3) != 0)) {
    ChangedHealth(Damage);
    return;
  }
  if (Knock != 0) transform().localScale = Knock > 0 ? wg::Vec2{-1, 1} : wg::Vec2{1, 1};
  const bool defending = ctl && ctl->IsDefend;
  if (defending) {
    // A roll of 0 breaks the guard and the whole damage counts; otherwise integer division leaves
    // a third, so 50 becomes 16 and a hit of 2 costs nothing.
    if (wg::Random::Range(0, RandomBreakDefent) != 0) Damage /= 3;
    else IsBreakDefent = true;
  }
  // May run the whole of Die and start the revival before it returns, hence the test for zero
  // health further down.
  ChangedHealth(Damage);
  const bool reacts = !defending || IsBreakDefent;
  if (reacts && (!ctl || !HeroAttack::IsSpecial(ctl->CurrentAttack))) {
    // A swing cut short never reaches its clip's end call: end it here.
    if (ctl && HeroAttack::IsCombo(ctl->CurrentAttack)) ctl->EndAttacks();
    PlayState("hit");
    IsHit = true;
  }
  StopSequence(_WaitKnock);
  StopSequence(_WaitHit);
  if (CurrentHealth == 0) return;
  if (!IsLockHit && rgb) rgb->SetVelocity({Knock, rgb->velocity().y});
  _WaitKnock = StartSequence(WaitKnock());
  if (reacts) _WaitHit = StartSequence(WaitHit());
}

// Does not look at OnLockHealth, unlike the other form, so a kill zone works while that lock is
// on. Removing exactly CurrentHealth lands on 0, and the bar is emptied at once instead of
// draining.
void HealthManager::TakeDamage() {
  if (IsDead || OnLockLevelClear) return;
  ChangedHealth(CurrentHealth);
  SetBarScale({0, 1});
}

wg::Sequence HealthManager::WaitKnock() {
  co_await wg::Wait(kKnockSlide);
  if (rgb) rgb->SetVelocity({0, 0});
}

wg::Sequence HealthManager::WaitHit() {
  co_await wg::Wait(kHitRecovery);
  // While IsLockHit holds, the recovery gives up with IsHit still true; BreakLockHit clears the
  // lock and starts a fresh 0.4 s wait.
  if (IsLockHit) co_return;
  IsHit = false;
  // Any attack under way is left to its clip: a swing begun since the hit (a knocking hit
  // ends the one it meets) would never reach its end call and hold the hero for good.
  const bool busy = ctl && (ctl->IsDefend || ctl->CurrentAttack != HeroAttack::None);
  if (busy || IsDead || BreakKnock || OnLockHealth) {
    RestoreDefent();
  } else {
    PlayState(rgb && rgb->velocity().y < 0 ? "Jump down" : "Idle");
  }
}

void HealthManager::RestoreDefent() {
  if (!IsBreakDefent) return;
  IsBreakDefent = false;
  // The flag is dropped in every case, but the pose returns only if the hero still defends and
  // neither death, BreakKnock nor OnLockHealth stands in the way.
  if (ctl && ctl->IsDefend && !IsDead && !BreakKnock && !OnLockHealth) PlayState("Defend");
}

void HealthManager::BreakLockHit() {
  IsLockHit = false;
  _WaitHit = StartSequence(WaitHit());
}

// --- health and death --------------------------------------------------------------------

void HealthManager::ChangedHealth(int Damage) {
  CurrentHealth -= Damage;
  if (CurrentHealth > 0) return;
  // Floors the result, for example 30 - 50, because TakeDamage tests for exactly 0.
  CurrentHealth = 0;
  // Already dead: the heart of this death is spent once.
  if (IsDead) return;
  Die();
  RequestRevival();
}

void HealthManager::Die() {
  TotalHeart -= 1;
  StopKIFX();
  wg::Time::SetTimeScale(1);
  if (mc) {
    mc->SetSizeCamera(5);
    mc->UnlockCameraPoint();
  }
  if (attacks) {
    // A special cut short by death puts back the clock, the field, the camera and its effects.
    attacks->AbortActions();
    attacks->SetEnabled(false);
  }
  CurrentHealth = 0;
  if (anim) {
    anim->SetBool("Dead", true);
    anim->Play("Dead");
    anim->speed = 1;
  }
  IsDead = true;
  // Re-arms CallbackRevival for this death, so it must happen before RequestRevival runs.
  IsRevivalDone = false;
  if (sm) sm->UnLoopAudios();
  if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  if (ctl) {
    ctl->EndAttacks();
    ctl->CountAttackJ = 0;
    ctl->CountAttack_K = 0;
  }
  // SetSizeCamera(5) above switches "Level/Text" on, so this hiding has to come later in case that
  // is the same object.
  if (Level) Level->SetActive(false);
  if (attacks) attacks->ClearObjs();
}

void HealthManager::RequestRevival() {
  // A roll of 0 starts the revival at once, yet the advert is still requested afterwards; its
  // callback then finds IsRevivalDone set.
  if (wg::Random::Range(0, 3) == 0) CallbackRevival();
  // An interstitial may show first; with none ready (or no advert front at all) the
  // revival goes on at once.
  if (!ads) return CallbackRevival();
  // The advert may close after the hero is gone, so the callback keeps a handle and checks it
  // instead of capturing this.
  wg::Handle<HealthManager> self(this);
  auto then = [self] {
    if (HealthManager* h = self.Get()) h->CallbackRevival();
  };
  if (ads->OnShowInterstitial(then)) CallbackRevival();
}

void HealthManager::CallbackRevival() {
  // The immediate roll and the advert's close may both call back: one revival per death.
  if (IsRevivalDone) return;
  IsRevivalDone = true;
  // Die has already taken the heart: from 3 hearts 2 remain and the hero revives, from 1 none
  // remains and the menu opens.
  if (TotalHeart != 0) StartSequence(_WaitRevivalPlayer());
  else if (infomation) infomation->ShowLoseMenu(true);
}

wg::Sequence HealthManager::_WaitRevivalPlayer() {
  if (DeadFX) DeadFX->Play();
  co_await wg::Wait(0.7f);
  if (DeadFX) DeadFX->Stop();
  if (TotalHeart == 0) co_return;
  co_await wg::Wait(0.8f);
  OnRevivelPlayer();
}

void HealthManager::OnRevivelPlayer() {
  if (rgb) {
    rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    rgb->SetPosition(Library::Point);
  } else {
    transform().SetPosition(Library::Point);
  }
  CurrentHealth = TotalHealth;
  // Fills the bar in one step; UpdateHealthBar would otherwise let it creep up at the pace of the
  // last DefHealth.
  SetBarScale({1, 1});
  IsHit = false;
  IsDead = false;
  if (attacks) attacks->SetEnabled(true);
  if (mc) mc->EndShakeAnimation();
  if (ctl) ctl->CurrentDefAttack = ctl->CurrentAttack = HeroAttack::None;
  if (anim) {
    anim->SetBool("Dead", false);
    anim->SetInteger("Attacks", HeroAttack::None);
    anim->SetFloat("Speed", 0);
    anim->Play("Idle");
    anim->speed = 1;
  }
  if (sr) {
    sr->color = Library::HexToColor("#FFFFFFFF");
    sr->SetEnabled(true);
  }
  if (Level) Level->SetActive(true);
  StartSequence(PlayRevivalFX());
}

wg::Sequence HealthManager::PlayRevivalFX() {
  if (RevivalFX) RevivalFX->Play();
  co_await wg::Wait(0.7f);
  if (RevivalFX) RevivalFX->Stop();
}

void HealthManager::PlusHealth(int value) {
  // Capped at the total: 900 + 200 out of 1000 gives 1000. The value also becomes the bar's pace,
  // here 0.02 per frame.
  CurrentHealth = std::min(TotalHealth, CurrentHealth + value);
  DefHealth = value;
  // Restarting the sequence keeps the effect going for 0.8 s after the latest heal, where an older
  // wait would stop it early.
  StopSequence(_WaitStopEffectBuff);
  _WaitStopEffectBuff = StartSequence(WaitStopEffectBuff());
}

wg::Sequence HealthManager::WaitStopEffectBuff() {
  if (BuffHP && !BuffHP->IsPlaying()) BuffHP->Play();
  co_await wg::Wait(0.2f);
  if (BuffHP && !BuffHP->IsPlaying()) BuffHP->Play();
  co_await wg::Wait(0.6f);
  if (BuffHP) BuffHP->Stop();
}

// Revives without a wait and without testing IsDead, so a living hero is also refilled and moved
// to Library::Point.
void HealthManager::PlusHeart() {
  TotalHeart += 1;
  OnRevivelPlayer();
}

void HealthManager::ChangedHeart() { TotalHeart -= 1; }

void HealthManager::StopKIFX() {
  wg::GameObject* go = gameObject();
  if (wg::GameObject* ki = go->Find("KI"); ki && ki->ActiveSelf()) ki->SetActive(false);
  if (wg::GameObject* ki1 = go->Find("KI1")) ki1->SetActive(false);
}

// --- the HUD bar -------------------------------------------------------------------------

void HealthManager::UpdateHealthBar() {
  // With 250 of 1000 health, a is 0.25 and the missing share m is 0.75; a total of 0 counts as
  // empty and avoids the division.
  const float a = TotalHealth > 0 ? static_cast<float>(CurrentHealth) / static_cast<float>(TotalHealth) : 0.0f;
  const float m = 1 - a;
  if (m != DefPercentMask) {
    ShowHearts(m);
    DefPercentMask = m;
  }
  if (!HealthBar) return;
  const float x = HealthBar->transform().localScale.x;
  // The exact comparison relies on MoveTowards returning a itself on its last step. IsAnimText
  // lets "Changed" start once per movement and "Idle" once at its end.
  if (a != x) {
    if (!IsAnimText) {
      if (animText) animText->Play("Changed");
      IsAnimText = true;
    }
    SetBarScale({wg::MoveTowards(x, a, static_cast<float>(DefHealth) * kBarRate), 1});
  } else if (IsAnimText) {
    if (animText) animText->Play("Idle");
    IsAnimText = false;
  }
}

}  // namespace wg
