/*
 * Rewakes listed objects on each hero entry, then checks whether the zone still has a purpose.
 */
#include "game/level/OpenObjs.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/level/ObjectList.h"

namespace wg {

WG_REGISTER_COMPONENT(OpenObjs);

void OpenObjs::Fields(wg::FieldList& f) { f("Objs", Objs); }

void OpenObjs::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  for (const auto& o : Objs)
    if (o && !o->IsDestroyed() && !o->ActiveSelf()) o->SetActive(true);
  // Switched-off objects still count as present; an empty list removes the zone on first entry.
  if (level_objects::AllGone(Objs)) scene()->Destroy(gameObject());
}

}  // namespace wg
