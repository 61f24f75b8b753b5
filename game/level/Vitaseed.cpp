#include "game/level/Vitaseed.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Vitaseed);

void Vitaseed::Fields(wg::FieldList& f) { f("Plus", Plus); }

void Vitaseed::OnTriggerEnter2D(wg::Collider2D* other) {
  // Destroying is deferred: a second collider of the hero in the same step heals no more.
  if (taken_ || !other || !other->gameObject()->CompareTag("Player")) return;
  taken_ = true;
  if (auto* hm = other->gameObject()->GetComponent<HealthManager>()) hm->PlusHealth(Plus);
  scene()->Destroy(gameObject());
}

}  // namespace wg
