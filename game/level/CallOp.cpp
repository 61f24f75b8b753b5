/*
 * Fires the linked zone's ShowEnemys on the hero's first entry, then destroys its own object, even
 * when no zone is linked.
 */
#include "game/level/CallOp.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/level/Optimization.h"

namespace wg {

WG_REGISTER_COMPONENT(CallOp);

void CallOp::Fields(wg::FieldList& f) {
  f("otz", otz);
  f("IsPlayer", IsPlayer);
}

void CallOp::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsPlayer || !other || !other->gameObject()->CompareTag("Player")) return;
  // Set before the rest, so another entry cannot fire again while the object waits to be
  // destroyed.
  IsPlayer = true;
  if (otz) otz->ShowEnemys();
  scene()->Destroy(gameObject());
}

}  // namespace wg
