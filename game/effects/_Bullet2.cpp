/*
 * Routes trigger contacts by side: a touch on the hero goes to the Bullet2 on the parent object, a
 * touch on an enemy to the hero's DamageManager.
 */
#include "game/effects/_Bullet2.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/effects/Bullet2.h"
#include "game/player/DamageManager.h"

namespace wg {

WG_REGISTER_COMPONENT(_Bullet2);

void _Bullet2::Fields(wg::FieldList& f) { f("IsPlayer", IsPlayer); }

void _Bullet2::OnTriggerEnter2D(wg::Collider2D* other) {
  wg::GameObject* go = other ? other->gameObject() : nullptr;
  if (!go || go->IsDestroyed()) return;
  if (IsPlayer && go->CompareTag("Player")) {
    // The parent is looked up at each contact; without a Bullet2 on it the hero takes no damage
    // here.
    wg::GameObject* beam = gameObject()->Parent();
    if (auto* b = beam ? beam->GetComponent<Bullet2>() : nullptr) b->TakeDamage();
  } else if (!IsPlayer && go->CompareTag("Enemy")) {
    HitEnemy(go);
  }
}

void _Bullet2::HitEnemy(wg::GameObject* enemy) {
  wg::GameObject* hero = scene()->FindWithTag("Player");
  if (auto* dm = hero ? hero->GetComponent<DamageManager>() : nullptr) dm->HandledDamage(true, enemy);
}

}  // namespace wg
