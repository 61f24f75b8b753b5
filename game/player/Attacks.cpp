/*
 * Starts and stops the hero's attack choreographies and supplies the steps they are built from.
 * Actions runs one sequence at a time through __Actions; its steps spawn effects, which objs
 * tracks, and drive the collaborators found in Start. Each collaborator is tested before use, so a
 * missing one just skips its step. An ultimate sets ultimate_ in UltimateOpening and clears it in
 * UltimateClose; in between, the flag tells OnDestroy and AbortActions that time and pause need
 * restoring.
 */
#include "game/player/Attacks.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/effects/FlashLight.h"
#include "game/level/Effects.h"
#include "game/player/Controller.h"
#include "game/player/HealthManager.h"
#include "game/player/MainCamera.h"

namespace wg {

WG_REGISTER_COMPONENT(Attacks);

namespace {
constexpr float kNormalSize = 5;
}  // namespace

void Attacks::Fields(wg::FieldList& f) {
  f("character", character);
  f("objs", objs);
  f("isContinue", isContinue);
}

void Attacks::Operations(wg::OperationTable& t) {
  t("Actions", [this] { Actions(); });
  t("InstanceEffects", [this] { InstanceEffects(); });
  t("SetSpeedAnimator", [this](float speed) { SetSpeedAnimator(speed); });
  t("SetContinue", [this] { SetContinue(); });
  t("ClearObjs", [this] { ClearObjs(); });
}

void Attacks::Start() { FindCollaborators(); }

// A level left in the middle of an ultimate must not leave the next scene slowed or frozen.
void Attacks::OnDestroy() {
  // Time scale and pause are global and outlive this component, so they are touched only if an
  // ultimate changed them.
  if (!ultimate_) return;
  TimeScale(1);
  Pause(false);
}

void Attacks::FindCollaborators() {
  ctl = GetComponent<Controller>();
  rgb = GetComponent<wg::Rigidbody2D>();
  anim = GetComponent<wg::Animator>();
  hm = GetComponent<HealthManager>();
  mc = MainCamera::OnMainCamera();
  sm = SoundManager::InScene(scene());
  if (wg::GameObject* flash = scene()->FindWithTag("FlashLight")) fl = flash->GetComponent<FlashLight>();
}

// --- the clip calls ------------------------------------------------------------------

void Attacks::Actions() {
  StopSequence(__Actions);
  __Actions = StartSequence(_Actions());
}

void Attacks::StopActions() { StopSequence(__Actions); }

void Attacks::AbortActions() {
  // Read before StopActions, after which the sequence no longer counts as running.
  const bool running = IsRunning(__Actions);
  StopActions();
  // An ordinary attack can also hold the camera or a long shake, so a running sequence is enough
  // to restore everything.
  if (running || ultimate_) {
    TimeScale(1);
    Pause(false);
    LockHealth(false);
    if (mc) {
      mc->UsedSmooth(true);
      mc->SetSizeCamera(kNormalSize);
      mc->UnlockCameraPoint();
      mc->EndShakeAnimation();
    }
    ShowKI(false);
    if (sm) sm->StopSound(kKiLoopSource);
    ultimate_ = false;
  }
  ClearObjs();
  screens_ = {};
}

void Attacks::ClearObjs() {
  for (auto& h : objs)
    if (h) scene()->Destroy(h.Get());
  objs.clear();
}

void Attacks::SetSpeedAnimator(float speed) {
  if (anim) anim->speed = speed;
}

// Reading clears the flag, so each SetContinue is used once; two calls before a read count as one.
bool Attacks::GetContinue() {
  bool was = isContinue;
  isContinue = false;
  return was;
}

wg::GameObject* Attacks::Instances(wg::Vec2 point, const std::string& name, wg::Vec3 New_rotation) {
  Effects* fx = Effects::Instance.Get();
  const wg::GameObject* t = fx ? fx->GetEffectByName(name) : nullptr;
  if (!t) return nullptr;
  wg::GameObject* go = scene()->Instantiate(*t, transform().Position());
  go->SetParent(gameObject(), true);
  wg::Transform& tr = go->transform();
  // With a positive local scale, any mirroring comes from the hero alone and the effect faces the
  // way the hero does.
  tr.localScale.x = std::fabs(tr.localScale.x);
  tr.localPosition = point;
  // A zero rotation means leave the rotation alone, not turn it to 0.
  if (!(New_rotation == wg::Vec3{0, 0, 0})) tr.localRotation = New_rotation.z;
  return go;
}

void Attacks::InstanceEffects() {
  // The forms below are the ones with no Strike row in _Actions; their Strike effect comes from
  // this clip call instead.
  if (!ctl || ctl->CurrentAttack != HeroAttack::Strike) return;
  wg::Vec2 at;
  switch (character) {
    case Characters::BaseKairo:
    case Characters::AscKairo: at = {-3.93f, -0.08f}; break;
    case Characters::Rysen: at = {-4.35f, -0.15f}; break;
    case Characters::AscgKairo:
    case Characters::AscbKairo: at = {-4.14f, -0.18f}; break;
    default: return;
  }
  Sound(SoundClip::EnergyWave, SoundSource::Special);
  Armor(true);
  Shake(0.2f, 0.3f);
  Spawn(at.x, at.y, "Effect xanh skill");
}

wg::Sequence Attacks::OnFlashLight(int Total, float TimeCreate) {
  for (int i = 0; i < Total; ++i) {
    if (fl) fl->OnFlashLight();
    co_await wg::Wait(TimeCreate);
  }
}

// --- steps -------------------------------------------------------------------------

void Attacks::Track(wg::GameObject* go) {
  // Effects that have already ended are dropped first, so the list does not grow with each shot.
  std::erase_if(objs, [](const wg::Handle<wg::GameObject>& h) { return Gone(h); });
  if (go) objs.emplace_back(go);
}

wg::GameObject* Attacks::Spawn(float x, float y, const std::string& name, float rotationZ) {
  wg::GameObject* go = Instances({x, y}, name, {0, 0, rotationZ});
  Track(go);
  return go;
}

wg::GameObject* Attacks::SpawnDetached(float x, float y, const std::string& name, float rotationZ) {
  wg::GameObject* go = Spawn(x, y, name, rotationZ);
  // The effect no longer moves with the hero, but it stays in objs, so ClearObjs still destroys
  // it.
  if (go) go->SetParent(nullptr, true);
  return go;
}

wg::Handle<wg::GameObject> Attacks::Screen(const std::string& name) {
  wg::GameObject* go = Spawn(0, 0, name);
  if (!go) return {};
  if (auto* canvas = go->GetComponent<wg::Canvas>())
    if (wg::Camera* cam = wg::Camera::Main()) canvas->worldCamera = cam;
  return go;
}

void Attacks::Remove(wg::Handle<wg::GameObject>& h) {
  if (h) scene()->Destroy(h.Get());
  h = {};
}

void Attacks::Sound(int clip, int source, bool loop) {
  if (sm) sm->PlaySound(clip, source, true, loop);
}

void Attacks::Shake(float amount, float time) {
  if (mc) mc->ShakeCamera(amount, time, true);
}

void Attacks::EndShake() {
  if (mc) mc->EndShakeAnimation();
}

void Attacks::Armor(bool on) {
  if (hm) hm->BreakKnock = on;
}

void Attacks::AnimSpeed(float speed) { SetSpeedAnimator(speed); }

void Attacks::ShowKI(bool show) {
  for (const char* name : {"KI", "KI1"})
    if (wg::GameObject* ki = gameObject()->Find(name)) ki->SetActive(show);
}

void Attacks::TimeScale(float scale) { wg::Time::SetTimeScale(scale); }

void Attacks::Pause(bool pause) { Library::IsPause = pause; }

void Attacks::LockHealth(bool lock) {
  if (hm) hm->OnLockHealth = lock;
}

void Attacks::CameraSize(float size) {
  if (mc) mc->SetSizeCamera(size);
}

void Attacks::UnlockCamera() {
  if (mc) mc->UnlockCameraPoint();
}

void Attacks::End() {
  if (ctl) ctl->EndAttacks();
}

// Without an animator no pose could ever come, so the wait counts as over.
bool Attacks::Posed() const { return !anim || anim->speed == 0; }

// UltimateRelease undoes the pause and the zoom, UltimateClose the health lock, the smoothing and
// the black screen. The camera point stays locked until the choreography itself calls
// UnlockCamera.
void Attacks::UltimateOpening() {
  ultimate_ = true;
  Pause(true);
  LockHealth(true);
  Armor(true);
  if (mc) mc->UsedSmooth(false);
  screens_.black = Screen("Black");
  if (mc) mc->LockCameraPoint(transform().Position());
  CameraSize(3);
}

void Attacks::UltimateRelease() {
  AnimSpeed(1);
  TimeScale(1);
  Pause(false);
  CameraSize(kNormalSize);
  // 99 simply outlasts the beam; UltimateClose ends the shake.
  Shake(0.15f, 99);
}

void Attacks::UltimateClose() {
  LockHealth(false);
  if (mc) mc->UsedSmooth(true);
  EndShake();
  Remove(screens_.fast);
  Remove(screens_.black);
  ultimate_ = false;
  End();
}

// An empty handle counts as gone, so an effect that failed to spawn cannot hold up its
// choreography.
bool Attacks::Gone(const wg::Handle<wg::GameObject>& h) { return !h || h->IsDestroyed(); }

}  // namespace wg
