/*
 * Wakes its child objects when the hero enters, then polls the listed objects each Update to
 * decide when to remove the whole group.
 */
#include "game/level/Rocks.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/level/ObjectList.h"

namespace wg {

WG_REGISTER_COMPONENT(Rocks);

void Rocks::Fields(wg::FieldList& f) {
  f("objs", objs);
  f("IsPlayer", IsPlayer);
}

void Rocks::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other || !(IsPlayer || other->gameObject()->CompareTag("Player"))) return;
  IsPlayer = true;
  level_objects::SetChildrenActive(*gameObject(), true);
  // Wakes once: the box that saw the hero goes.
  if (auto* box = GetComponent<wg::BoxCollider2D>()) scene()->Destroy(box);
}

void Rocks::Update() {
  // IsPlayer keeps a dormant group alive even with an empty list, which would count as all gone.
  if (IsPlayer && level_objects::AllGone(objs)) scene()->Destroy(gameObject());
}

}  // namespace wg
