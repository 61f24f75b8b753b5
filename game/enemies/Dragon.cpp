/*
 * Runs a repeating attack built from two sequences: Fly rises, hovers and dives, Crash ends the
 * dive on the ground and starts FlyAgain, which waits and starts Fly anew. The sequences set Speed
 * and IsFly, and Update turns them into velocity until EnemyHealth reports death. The Triggers
 * callback leads to OnPlayer, which wakes the dragon first and hurts the hero afterwards.
 */
#include "game/enemies/Dragon.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/Triggers.h"
#include "game/player/HealthManager.h"
#include "game/player/MainCamera.h"

namespace wg {

WG_REGISTER_COMPONENT(Dragon);

void Dragon::Fields(wg::FieldList& f) {
  f("clips", clips);
  f("Speed", Speed);
  f("FlyUp", FlyUp);
  f("SpeedChase", SpeedChase);
  f("TimeDelay", TimeDelay);
  f("Damage", Damage);
  f("IsPlayer", IsPlayer);
  f("IsFly", IsFly);
  f("isChase", isChase);
}

void Dragon::Start() {
  rgb = GetComponent<wg::Rigidbody2D>();
  anim = GetComponent<wg::Animator>();
  mc = MainCamera::OnMainCamera();
  eh = GetComponent<EnemyHealth>();
  // The order of the AudioSource components on the object decides which one is the voice (0) and
  // which the crash source (1).
  for (wg::AudioSource* a : gameObject()->GetComponents<wg::AudioSource>()) Audios.emplace_back(a);
  triggers = gameObject()->GetComponentInChildren<Triggers>();
  if (triggers) {
    triggers->FindBoxes();
    triggers->SetEventTrigger("Player");
    triggers->CallBack = [self = wg::Handle<Dragon>(this)] {
      if (self) self->OnPlayer();
    };
  }
  player = scene()->FindWithTag("Player");
  if (player) hm = player->GetComponent<HealthManager>();
}

void Dragon::OnPlayer() {
  // The first call only wakes the dragon and deals no damage.
  if (!IsPlayer) {
    // The first box of the relay is the wake-up zone: it goes, the body stays.
    if (triggers && !triggers->boxs.empty() && triggers->boxs[0]) scene()->Destroy(triggers->boxs[0].Get());
    IsPlayer = true;
    _Fly = StartSequence(Fly());
    return;
  }
  if (hm && !(eh && eh->IsDead)) hm->TakeDamage(Damage, 2 * transform().localScale.x, 1, false);
}

void Dragon::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!isChase || !other || !other->gameObject()->CompareTag("Ground")) return;
  if (eh && eh->IsDead) return;
  Crash();
}

void Dragon::Crash() {
  // One chain at a time: a crash while a rise is pending replaces it.
  StopSequence(_Fly);
  StopSequence(_FlyAgain);
  if (anim) anim->Play("Idle", 0);
  // While IsFly is still set, Update keeps pressing the dragon down at this speed until the next
  // rise changes it.
  Speed = {0, -SpeedChase};
  if (mc) mc->ShakeCamera(0.2f, 1, true);
  _FlyAgain = StartSequence(FlyAgain());
  if (Audios.size() > kCrashSource && Audios[kCrashSource]) Audios[kCrashSource]->Play();
  PlayOn(kVoiceSource, kCrashClip);
}

void Dragon::PlayOn(size_t source, size_t clip) {
  if (source >= Audios.size() || !Audios[source] || clip >= clips.size()) return;
  Audios[source]->SetClip(clips[clip]);
  Audios[source]->Play();
}

void Dragon::Update() {
  if (eh && eh->IsDead) {
    StopAllSequences();
    IsFly = false;
    if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
    return;
  }
  if (IsFly && rgb) rgb->SetVelocity(Speed);
  if (IsPlayer && !IsFly) FaceHero();
}

void Dragon::FaceHero() {
  if (!player) return;
  transform().localScale = {player->transform().Position().x < transform().Position().x ? -1.0f : 1.0f, 1};
}

wg::Sequence Dragon::Fly() {
  co_await wg::Wait(TimeDelay);
  IsFly = true;
  Speed = {rgb ? rgb->velocity().x : 0, FlyUp};
  co_await wg::Wait(kRise);
  IsFly = false;
  if (anim) anim->Play("Wait", 0);
  // Frozen for the hover, 0.75 s at the default TimeDelay; the release below must come before the
  // dive, or the velocity could not move the body.
  if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  co_await wg::Wait(TimeDelay * 0.5f);
  if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
  if (anim) anim->Play("Fly", 0);
  // Aimed once, then straight.
  const wg::Vec2 to = player ? player->transform().Position() - transform().Position() : wg::Vec2{0, -1};
  const float len = to.Length();
  // The distance does not change the speed: an offset of (3, -4) has length 5 and gives (0.6,
  // -0.8) * 14 = (8.4, -11.2).
  Speed = len > 0 ? to / len * SpeedChase : wg::Vec2{0, -SpeedChase};
  PlayOn(kVoiceSource, kDiveClip);
  IsFly = true;
  co_await wg::Wait(kAimed);
  isChase = true;
}

wg::Sequence Dragon::FlyAgain() {
  // Fly waits TimeDelay once more before rising, so at the default a crash is followed by 1.5 +
  // 1.5 = 3 s of rest.
  co_await wg::Wait(TimeDelay);
  _Fly = StartSequence(Fly());
}

}  // namespace wg
