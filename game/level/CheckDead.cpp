#include "game/level/CheckDead.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "game/player/HealthManager.h"

WG_REGISTER_COMPONENT(CheckDead);

void CheckDead::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // The argument-less form ignores the lock on health and spends a heart once per death.
  if (auto* hm = other->gameObject()->GetComponent<HealthManager>()) hm->TakeDamage();
}
