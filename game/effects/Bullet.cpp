/*
 * Start fixes a unit direction toward the child "Target", and Update sets the velocity from it, so
 * the path stays straight even if the child moves later. Contact with an enemy, or with ground
 * when GroundExplosion is set, runs Explode for the sound, shake and effect; for an enemy the blow
 * then goes through the hero's DamageManager. The bullet ends at a hit when SingleEnemy is set,
 * and otherwise when the timer from Start runs out.
 */
#include "game/effects/Bullet.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/effects/UntilEffect.h"
#include "game/level/Effects.h"
#include "game/player/DamageManager.h"
#include "game/player/MainCamera.h"

namespace wg {

WG_REGISTER_COMPONENT(Bullet);

void Bullet::Fields(wg::FieldList& f) {
  f("Speed", Speed);
  f("TimeDestroy", TimeDestroy);
  f("TimeShake", TimeShake);
  f("Shake", Shake);
  f("IndexSound", IndexSound);
  f("point_Target", point_Target);
  f("GroundExplosion", GroundExplosion);
  f("IsShake", IsShake);
  f("SingleEnemy", SingleEnemy);
  f("UntilFx", UntilFx);
  f("EffectExplosion", EffectExplosion);
}

void Bullet::Start() {
  if (IsShake) mc = MainCamera::OnMainCamera();
  rgb = GetComponent<wg::Rigidbody2D>();
  sm = SoundManager::InScene(scene());
  Target = gameObject()->Find("Target");
  if (Target) {
    const wg::Vec2 d = Target->transform().Position() - transform().Position();
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Dividing by the length leaves the pace to Speed alone: an offset of (3, 4) has length 5 and
    // gives (0.6, 0.8). At zero length there is no direction to take, so the configured
    // point_Target stays.
    if (len > 0) point_Target = {d.x / len, d.y / len};
  }
  scene()->Destroy(gameObject(), TimeDestroy);
}

void Bullet::Update() {
  if (rgb) rgb->SetVelocity({point_Target.x * Speed, point_Target.y * Speed});
}

void Bullet::OnTriggerEnter2D(wg::Collider2D* other) {
  wg::GameObject* struck = other ? other->gameObject() : nullptr;
  // The IsDestroyed test keeps a bullet already marked for destruction from exploding again on a
  // further contact.
  if (!struck || gameObject()->IsDestroyed()) return;
  const bool enemy = struck->CompareTag("Enemy");
  const bool ground = struck->CompareTag("Ground");
  if (!enemy && !(ground && GroundExplosion)) return;
  Explode(struck);
  if (enemy) {
    // A shot still flying after the hero began defending or revived lands no blow:
    // HandledDamage resolves nothing outside the damage tables.
    wg::GameObject* hero = scene()->FindWithTag("Player");
    if (DamageManager* dm = hero ? hero->GetComponent<DamageManager>() : nullptr) dm->HandledDamage(false, struck);
  }
  // With SingleEnemy false the bullet flies on after a hit and can explode on further targets.
  if (SingleEnemy) scene()->Destroy(gameObject());
}

void Bullet::Explode(wg::GameObject* struck) {
  if (sm) sm->PlaySound(IndexSound, SoundSource::Impact, true, false);
  if (IsShake && mc) mc->ShakeCamera(Shake, TimeShake, true);
  if (EffectExplosion.empty()) return;
  Effects* fx = Effects::Instance.Get();
  const wg::GameObject* t = fx ? fx->GetEffectByName(EffectExplosion) : nullptr;
  if (!t) return;
  wg::GameObject* copy = scene()->Instantiate(*t, transform().Position());
  if (!UntilFx) return;
  if (auto* blast = copy->GetComponent<UntilEffect>()) blast->Target = struck;
}

}  // namespace wg
