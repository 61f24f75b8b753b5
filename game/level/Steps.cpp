/*
 * The first contact with a collider tagged Player activates the direct children and the first
 * entry of Objs. Update then polls obj and, once it has no children left, calls SetCurrentObjs or,
 * past the last entry, Finish. CountIndex is one ahead of obj.
 */
#include "game/level/Steps.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/level/ObjectList.h"
#include "game/level/ThemNgoc.h"

namespace wg {

WG_REGISTER_COMPONENT(Steps);

void Steps::Fields(wg::FieldList& f) {
  f("Objs", Objs);
  f("obj", obj);
  f("IsShowBoxs", IsShowBoxs);
  f("CountIndex", CountIndex);
}

void Steps::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsShowBoxs || !other || !other->gameObject()->CompareTag("Player")) return;
  IsShowBoxs = true;
  level_objects::SetChildrenActive(*gameObject(), true);
  SetCurrentObjs();
}

void Steps::SetCurrentObjs() {
  obj = {};
  if (CountIndex < static_cast<int>(Objs.size())) {
    obj = Objs[static_cast<size_t>(CountIndex)];
    if (obj) obj->SetActive(true);
  }
  // Two groups take it through 0, 1, 2; at 2 Update calls Finish.
  CountIndex += 1;
}

void Steps::Update() {
  if (!IsShowBoxs) return;
  // A group that is gone (or was never there) counts as cleared.
  if (obj && !obj->IsDestroyed() && obj->ChildCount() > 0) return;
  if (CountIndex < static_cast<int>(Objs.size())) SetCurrentObjs();
  else Finish();
}

void Steps::Finish() {
  // Init also destroys this object; the next line covers arenas without a ThemNgoc.
  if (auto* tn = GetComponent<ThemNgoc>()) tn->Init();
  scene()->Destroy(gameObject());
}

}  // namespace wg
