#include "game/level/CheckDead.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/ThemNgoc.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(CheckDead);

void CheckDead::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other) return;
  if (!other->gameObject()->CompareTag("Player")) {
    KillFallen(other);
    return;
  }
  // The argument-less form ignores the lock on health and spends a heart once per death.
  if (auto* hm = other->gameObject()->GetComponent<HealthManager>()) hm->TakeDamage();
}

bool CheckDead::KillFallen(wg::Collider2D* other) {
  // The body itself, not its sensing boxes: a dragon's wake-up zone reaches far past it.
  if (!other || other->isTrigger()) return false;
  auto* eh = other->gameObject()->GetComponent<EnemyHealth>();
  if (!eh || eh->IsDead) return false;
  // At the bottom of the pit the gem could never be reached.
  if (auto* tn = other->gameObject()->GetComponent<ThemNgoc>()) tn->DropAt(eh->LastGrounded());
  eh->Fall();
  return true;
}

}  // namespace wg
