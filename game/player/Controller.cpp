/*
 * Turns keys into velocity, animator states and an attack index once per frame. Update handles key
 * releases and death first, then stops early while the hero is dead, hit or attacking; otherwise
 * ground check, dust, movement, resting and attack input follow in that order, each using flags
 * set before it. CurrentAttack is the gate: StartAttacks sets it and EndAttacks clears it.
 * IsLockRgb marks hovering, which counts as standing on ground. DamageManager later reads the
 * attack indices and the facing kept in the transform's scale.
 */
#include "game/player/Controller.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/level/Effects.h"
#include "game/player/Config.h"
#include "game/player/HealthManager.h"
#include "game/player/MainCamera.h"
#include "game/player/PowerManager.h"

namespace wg {

using wg::Input;
using wg::Key;
using wg::Vec2;

WG_REGISTER_COMPONENT(Controller);

void Controller::Fields(wg::FieldList& f) {
  f("Speed", Speed);
  f("Jump", Jump);
  f("PointYDust", PointYDust);
  f("IsUseChangeKI", IsUseChangeKI);
  f("SoundAttack1", SoundAttack1);
  f("SoundAttack2", SoundAttack2);
  f("CurrentSpeed", CurrentSpeed);
  f("CountAttackJ", CountAttackJ);
  f("CountAttack_K", CountAttack_K);
  f("CurrentAttack", CurrentAttack);
  f("CurrentDefAttack", CurrentDefAttack);
  f("IsGround", IsGround);
  f("IsJump", IsJump);
  f("IsLockRgb", IsLockRgb);
  f("IsRgbStop", IsRgbStop);
  f("IsDustDrop", IsDustDrop);
  f("IsDefend", IsDefend);
  f("IsPlayerDrop", IsPlayerDrop);
  f("IsPlayerEndDrop", IsPlayerEndDrop);
  f("IsRealGround", IsRealGround);
}

// Operations are called by name. While CurrentAttack is set, Update returns before reading
// movement or new attacks, so a swing that no key release ends needs the EndAttacks call to give
// control back.
void Controller::Operations(wg::OperationTable& t) {
  t("EndAttacks", [this] { EndAttacks(); });
  t("LockRgb", [this] { LockRgb(); });
  t("UnLockRgb", [this](bool lock) { UnLockRgb(lock); });
}

void Controller::FindCollaborators() {
  wg::GameObject* go = gameObject();
  Bottom = go->Find("Bottom");
  KI = go->Find("KI");
  if (IsUseChangeKI) KI01 = go->Find("KI01");
  level = go->Find("Level");
  rgb = GetComponent<wg::Rigidbody2D>();
  // Read once, before Rest can set the scale to 0; reading it again while the hero rests would
  // lose the real value.
  if (rgb) gravityScale_ = rgb->gravityScale();
  anim = GetComponent<wg::Animator>();
  hm = GetComponent<HealthManager>();
  pm = GetComponent<PowerManager>();
  config = GetComponent<Config>();
  sm = SoundManager::InScene(scene());
  mc = MainCamera::OnMainCamera();
  MaskGround = static_cast<int>(wg::Layers::GetMask({"Ground"}));
}

void Controller::Start() { FindCollaborators(); }

void Controller::LateUpdate() {
  const wg::Transform& t = transform();
  // A child's scale multiplies with its parent's: -1 times -1 gives 1, so copying the hero's scale
  // cancels the mirroring.
  if (level && !(level->transform().localScale == t.localScale)) level->transform().localScale = t.localScale;
}

void Controller::Update() {
  EndPlusKI();
  // IsRealGround is the result of the latest CheckGrounds, which runs further down. Clearing IsHit
  // here lets a landed hero pass the next test in the same frame.
  if (anim && anim->IsInState("Jump down") && IsRealGround) {
    PlayState("Jump end");
    if (hm) hm->IsHit = false;
  }
  // Gives gravity back but leaves the velocity alone, so a knock-back keeps moving the body.
  if (hm && (hm->IsDead || hm->IsHit)) return Rest(false);
  if (CurrentAttack != HeroAttack::None) {
    // Stops the body once, on the first frame of the attack; velocity given to it later in the
    // attack is kept.
    if (!IsRgbStop) {
      SetVelocity({0, 0});
      IsRgbStop = true;
    }
    return;
  }
  IsRgbStop = false;
  IsGround = CheckGrounds();
  DustDrop();
  Moves();
  // Needs this frame's CurrentSpeed and IsJump, so it follows Moves; a jump just started sets
  // IsJump and is therefore not cancelled.
  Rest(IsRealGround && !IsJump && !IsLockRgb && CurrentSpeed == 0 && Velocity().y <= 0 && OnACorner());
  // Follows Rest, so a body just brought to a stop passes this exact comparison.
  if (Velocity().y == 0) Attacks();
}

// Nothing under the middle of the feet while the probe touches ground: the capsule's
// round bottom sits on the corner of a ledge.
bool Controller::OnACorner() const {
  const Vec2 feet = Bottom ? Bottom->transform().Position() : transform().Position();
  // The ray starts 0.15 above the feet and ends 0.15 below them.
  return !wg::Physics2D::Raycast(feet + Vec2{0, kCornerRay}, {0, -1}, 2 * kCornerRay, static_cast<uint32_t>(MaskGround));
}

// Standing still on a ledge corner the body rests without gravity: the capsule's round
// bottom meets the corner at a slant, and gravity alone would creep it off with a small
// fall speed that also keeps the attack buttons from working.
void Controller::Rest(bool resting) {
  if (!rgb) return;
  rgb->SetGravityScale(resting ? 0.0f : gravityScale_);
  if (resting) SetVelocity({0, 0});
}

// --- body and animation helpers ----------------------------------------------------

Vec2 Controller::Velocity() const { return rgb ? rgb->velocity() : Vec2{}; }

void Controller::SetVelocity(Vec2 v) {
  if (rgb) rgb->SetVelocity(v);
}

void Controller::PlayState(const char* state) {
  if (anim) anim->Play(state);
}

void Controller::PlayClip(int clip, int source) {
  if (sm) sm->PlaySound(clip, source, true, false);
}

void Controller::LockRgb() {
  IsLockRgb = true;
  const int hover = Library::LockRigibody2D(false, true);
  if (rgb) rgb->SetConstraints(hover);
}

// Lifts the hover constraints and leaves only rotation frozen. IsLock is the new value of the
// flag: true keeps the hero counted as hovering while it flies up or down, false ends the hover.
// Does nothing when the hero is not hovering.
void Controller::UnLockRgb(bool IsLock) {
  if (!IsLockRgb) return;
  IsLockRgb = IsLock;
  if (!rgb) return;
  rgb->SetConstraints(wg::RigidbodyConstraints2D::None);
  rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
}

void Controller::MoveUpAndDown(float set) {
  UnLockRgb(true);
  IsJump = true;
  SetVelocity({Velocity().x, Speed * set});
}

// --- aura ----------------------------------------------------------------------------

void Controller::SetKI(bool set) {
  // Config::Awake reaches this through ChangedPlayer before Start has filled pm, so it is fetched
  // on demand.
  if (!pm) pm = GetComponent<PowerManager>();
  if (!pm) return;
  auto show = [](wg::Handle<wg::GameObject>& h, bool on) {
    if (h) h->SetActive(on);
  };
  if (!set) {
    show(KI, false);
    if (IsUseChangeKI) show(KI01, false);
    return;
  }
  // The aura shows only during a charge; a change of form at other times leaves both objects as
  // they are.
  if (!pm->IsPlus) return;
  int form = config ? config->CurrentIndex : 0;
  if (IsUseChangeKI && form == HeroForm::Base) {
    show(KI, true);
    show(KI01, false);
  } else if (IsUseChangeKI && form == HeroForm::Transformed) {
    show(KI, false);
    show(KI01, true);
  } else {
    show(KI, true);
  }
}

void Controller::EndPlusKI() {
  bool dead = hm && hm->IsDead;
  // The CurrentAttack test keeps a release of U from cutting short a different attack. Death
  // enters both branches whatever the keys do.
  if ((Input::GetKeyUp(Key::U) && CurrentAttack == HeroAttack::Defend) || dead) {
    IsDefend = false;
    EndAttacks();
  }
  if ((Input::GetKeyUp(Key::I) && CurrentAttack == HeroAttack::Charge) || dead) {
    if (sm) sm->StopSound(SoundSource::Charge);
    if (pm) pm->IsPlus = false;
    if (mc) mc->EndShakeAnimation();
    SetKI(false);
    EndAttacks();
  }
}

// --- ground, dust, movement ------------------------------------------------------------

bool Controller::CheckGrounds() {
  Vec2 probe = Bottom ? Bottom->transform().Position() : transform().Position();
  IsRealGround = wg::Physics2D::OverlapCircle(probe, 0.1f, static_cast<uint32_t>(MaskGround)) != nullptr;
  bool result;
  if (IsRealGround) {
    // IsDustDrop is set only by a frame off the ground, so a jump is not ended during its first
    // frames, when the probe still touches the floor.
    if (IsJump && IsDustDrop) {
      IsJump = false;
      PlayState("Jump end");
    }
    if (IsLockRgb) UnLockRgb(false);
    result = true;
  } else {
    IsDustDrop = true;
    // Hovering counts as ground, which lets the hero attack in the air.
    result = IsLockRgb;
  }
  // Walking off an edge, judged by last frame's IsGround.
  if (!IsJump && !IsGround) {
    IsPlayerDrop = true;
    return result;
  }
  if (IsJump && !IsGround) return result;
  // Reached only when last frame's IsGround was true. After a plain fall the first frame of
  // contact still returns above, so the landing animation starts one frame later.
  if (IsPlayerDrop) {
    IsPlayerDrop = false;
    IsPlayerEndDrop = true;
  }
  return result;
}

void Controller::DustDrop() {
  // IsDustDrop is set in the air and cleared here, giving one puff per landing; the lock test
  // keeps a hover from counting as one.
  if (IsDustDrop && !IsLockRgb && IsGround) {
    IsDustDrop = false;
    PlayClip(SoundClip::Dust, SoundSource::Swing);
    Dustjump();
  }
}

void Controller::Dustjump() {
  Effects* fx = Effects::Instance.Get();
  const wg::GameObject* t = fx ? fx->GetEffectByName("Dust jump") : nullptr;
  if (!t) return;
  wg::GameObject* dust = scene()->Instantiate(*t, transform().Position());
  // Attached only long enough to be placed by a local offset, then detached so that it does not
  // travel with the hero.
  dust->SetParent(gameObject(), true);
  dust->transform().localPosition = {0, PointYDust};
  dust->SetParent(nullptr, true);
}

void Controller::Moves() {
  wg::Transform& t = transform();
  CurrentSpeed = 0;
  if (Input::GetKey(Key::D)) {
    CurrentSpeed = Speed;
    t.localScale = {1, 1};
  } else if (Input::GetKey(Key::A)) {
    CurrentSpeed = -Speed;
    t.localScale = {-1, 1};
  }
  // W takes off from anywhere and wins over S, which works only once hovering. Letting go of
  // either key starts the hover; on the ground the next CheckGrounds ends it again.
  if (Input::GetKey(Key::W)) MoveUpAndDown(1);
  else if (Input::GetKey(Key::S) && IsLockRgb) MoveUpAndDown(-1);
  if (Input::GetKeyUp(Key::W) || Input::GetKeyUp(Key::S)) LockRgb();
  if (Input::GetKeyDown(Key::Space)) {
    if (!IsLockRgb && IsGround) PlayClip(SoundClip::Dust, SoundSource::Swing);
    IsJump = true;
    PlayClip(SoundClip::Jump, SoundSource::Jump);
    UnLockRgb(false);
    Dustjump();
    SetVelocity({Velocity().x, Jump});
  }
  HandleJump();
  // Horizontal speed is overwritten every frame, so a knock-back survives only because Update
  // returns before Moves while the hero is hit.
  SetVelocity({CurrentSpeed, Velocity().y});
  if (anim) {
    anim->SetFloat("Speed", std::fabs(CurrentSpeed));
    anim->SetBool("IsGround", IsGround);
  }
}

void Controller::HandleJump() {
  if (hm && hm->IsHit) return;
  float v = Velocity().y;
  if (IsJump) {
    if (v > 0) PlayState("Jump up");
    else if (v < 0 && IsGround) PlayState("Jump down");
    // A hover ends the jump here too, because IsGround is true while locked.
    if (IsGround && v == 0 && IsJump) {
      PlayState("Jump end");
      IsJump = false;
    }
    if (anim) anim->SetFloat("Jump", v);
  } else if (IsPlayerDrop && !IsRealGround) {
    PlayState("Jump down");
  } else if (IsPlayerEndDrop) {
    PlayState("Jump end");
    IsPlayerEndDrop = false;
  }
}

// --- attacks -----------------------------------------------------------------------------

// Only the first attack button pressed this frame counts, in this order.
void Controller::Attacks() {
  if (!IsGround) return;
  if (Input::GetKeyDown(Key::J)) {
    CountAttackJ += 1;
    // A refused swing still advances the combo and still sounds.
    int clip = SoundClip::Swing;
    if (SoundAttack1 != SoundClip::None || SoundAttack2 != SoundClip::None) clip = CountAttackJ == HeroAttack::Combo1 ? SoundAttack1 : SoundAttack2;
    PlayClip(clip, SoundSource::Swing);
    StartAttacks(CountAttackJ);
    if (CountAttackJ == HeroAttack::Combo2) CountAttackJ = HeroAttack::None;
  } else if (Input::GetKeyDown(Key::I)) {
    if (sm) sm->PlaySound(SoundClip::KiChargeLoop, SoundSource::Charge, true, true);
    if (pm) pm->IsPlus = true;
    // IsPlus has to be set first, since SetKI(true) shows nothing without it. EndPlusKI undoes the
    // sound, flag, shake and aura.
    SetKI(true);
    if (mc) mc->ShakeCamera(0.05f, 99, true);
    StartAttacks(HeroAttack::Charge);
  } else if (Input::GetKeyDown(Key::K)) {
    // Presses run Strike, Strike, ThirdStrike and start over. No time limit resets the count, and
    // a press refused for lack of power still advances it.
    CountAttack_K += 1;
    if (CountAttack_K > 2) {
      StartAttacks(HeroAttack::ThirdStrike);
      CountAttack_K = 0;
    } else {
      StartAttacks(HeroAttack::Strike);
    }
  } else if (Input::GetKeyDown(Key::L)) {
    StartAttacks(HeroAttack::Blast);
  } else if (Input::GetKeyDown(Key::U)) {
    IsDefend = true;
    StartAttacks(HeroAttack::Defend);
  }
}

void Controller::StartAttacks(int Index) {
  if (Index >= HeroAttack::Combo1 && pm) {
    // A cost missing from the table is no cost.
    const size_t k = static_cast<size_t>(Index - HeroAttack::Combo1);
    const int cost = k < pm->MinusPowers.size() ? pm->MinusPowers[k] : 0;
    // A refused attack leaves CurrentAttack and the animator untouched.
    if (!pm->MinusPower(cost)) return;
  }
  if (hm && hm->IsDead) return;
  CurrentAttack = Index;
  // Kept after EndAttacks, so a blow landing late still finds its table row.
  if (Index != HeroAttack::None && Index != HeroAttack::Charge) CurrentDefAttack = Index;
  if (anim) {
    // Set before Play so that the state is entered with the new index.
    anim->SetInteger("Attacks", Index);
    anim->Play("Attacks");
  }
}

void Controller::EndAttacks() {
  if (hm && hm->BreakKnock) hm->BreakKnock = false;
  StartAttacks(HeroAttack::None);
}

}  // namespace wg
