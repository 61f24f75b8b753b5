/*
 * Start fixes a unit direction from the child "Target" and schedules WaitDestroy, and Update
 * drives the body along that line. Contact with the hero leads to Burst, which indexes ed's tables
 * directly, so OnTriggerEnter2D has to confirm the row first. IsExplosion ties these paths
 * together: once set, it blocks further hits, makes Update freeze the body and leaves WaitDestroy
 * with nothing to do.
 */
#include "game/effects/Bullet4.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Bullet4);

void Bullet4::Fields(wg::FieldList& f) {
  f("ed", ed);
  f("Speed", Speed);
  f("TimeDestroy", TimeDestroy);
  f("Direction", Direction);
  f("IsExplosion", IsExplosion);
}

void Bullet4::Operations(wg::OperationTable& t) { t("WaitDestroy", [this] { WaitDestroy(); }); }

void Bullet4::Start() {
  rgb = GetComponent<wg::Rigidbody2D>();
  Target = gameObject()->Find("Target");
  sm = SoundManager::InScene(scene());
  if (Target) {
    const wg::Vec2 d = Target->transform().Position() - transform().Position();
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // An offset of (-6, 8) has length 10 and gives (-0.6, 0.8), which at Speed 8 is a velocity of
    // (-4.8, 6.4). A zero offset keeps the configured Direction.
    if (len > 0) Direction = {d.x / len, d.y / len};
  }
  // The string matches the entry in Operations, so the two have to be renamed together.
  Invoke("WaitDestroy", TimeDestroy);
}

void Bullet4::Update() {
  if (!rgb) return;
  if (IsExplosion) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  else rgb->SetVelocity({Direction.x * Speed, Direction.y * Speed});
}

void Bullet4::WaitDestroy() {
  if (!IsExplosion) scene()->Destroy(gameObject());
}

void Bullet4::OnTriggerEnter2D(wg::Collider2D* other) {
  wg::GameObject* go = other ? other->gameObject() : nullptr;
  if (IsExplosion || !go || !go->CompareTag("Player") || gameObject()->IsDestroyed()) return;
  // The firing enemy is gone or has moved on to an attack outside its tables: no blow.
  if (!ed || !ed->HasRow(ed->GetIndex())) return;
  // A contact turned away above does not use up the projectile; it flies on and can still hit
  // later.
  Burst(go);
}

void Bullet4::Burst(wg::GameObject* hero) {
  if (sm) sm->PlaySound(SoundClip::Explosion, SoundSource::Explosion, true, false);
  const size_t r = static_cast<size_t>(ed->GetIndex());
  if (r < ed->_Effects.size()) enemy_links::SpawnEffect(scene(), ed->_Effects[r], transform().Position());
  if (auto* hm = hero->GetComponent<HealthManager>())
    hm->TakeDamage(ed->Damages[r], ed->Knocks[r] * transform().localScale.x, ed->CurrentAttack, false);
  scene()->Destroy(gameObject());
  IsExplosion = true;
}

}  // namespace wg
