/*
 * Burns the hero on two separate timers that Update drives. The trigger callbacks only flip
 * IsPlayer and record ScaleX; Update then either rearms both timers or calls Burn, which deals
 * damage through hm and spawns effects at player, both looked up in Start.
 */
#include "game/level/CampFire.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(CampFire);

void CampFire::Fields(wg::FieldList& f) {
  f("TimeDelay", TimeDelay);
  f("TimeCreateEffect", TimeCreateEffect);
  f("FixEffectPositionY", FixEffectPositionY);
  f("CountTime", CountTime);
  f("CountTimeEffect", CountTimeEffect);
  f("ScaleX", ScaleX);
  f("Damage", Damage);
  f("IsPlayer", IsPlayer);
}

void CampFire::Start() {
  player = scene()->FindWithTag("Player");
  if (player) hm = player->GetComponent<HealthManager>();
}

void CampFire::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  IsPlayer = true;
  ScaleX = other->gameObject()->transform().localScale.x;
}

void CampFire::OnTriggerExit2D(wg::Collider2D* other) {
  if (other && other->gameObject()->CompareTag("Player")) IsPlayer = false;
}

void CampFire::Update() {
  if (!IsPlayer) {
    CountTime = 0;
    // Preloaded to the full interval, so the first effect comes on the first burning frame,
    // whereas the first hit waits out TimeDelay.
    CountTimeEffect = TimeCreateEffect;
    return;
  }
  Burn();
}

void CampFire::Burn() {
  const float dt = wg::Time::DeltaTime();
  CountTime += dt;
  // Resetting to zero drops the overshoot: with TimeDelay 0.1 and frames of 0.03, hits land every
  // fourth frame, 0.12 seconds apart.
  if (CountTime + wg::Time::kEpsilon >= TimeDelay) {
    if (hm) hm->TakeDamage(Damage, ScaleX, 1, true);
    CountTime = 0;
  }
  CountTimeEffect += dt;
  if (CountTimeEffect + wg::Time::kEpsilon >= TimeCreateEffect) {
    if (player) {
      const wg::Vec2 at = player->transform().Position() + wg::Vec2{0, FixEffectPositionY};
      enemy_links::SpawnEffect(scene(), kHitEffect, at, player.Get());
    }
    CountTimeEffect = 0;
  }
}

}  // namespace wg
