/*
 * Wakes a list of objects once, either when the hero enters or through the "ShowEnemys" operation;
 * both end in ShowEnemys.
 */
#include "game/level/Optimization.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(Optimization);

void Optimization::Fields(wg::FieldList& f) {
  f("Objs", Objs);
  f("IsEnable", IsEnable);
}

void Optimization::Operations(wg::OperationTable& t) { t("ShowEnemys", [this] { ShowEnemys(); }); }

void Optimization::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsEnable || !other || !other->gameObject()->CompareTag("Player")) return;
  ShowEnemys();
}

void Optimization::ShowEnemys() {
  // Set before the objects wake, so another trigger entry cannot fire the zone again.
  IsEnable = true;
  for (const auto& o : Objs)
    if (o) o->SetActive(true);
  scene()->Destroy(gameObject());
}

}  // namespace wg
