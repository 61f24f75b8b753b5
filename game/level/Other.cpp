/*
 * Lets animation clips remove their object or its parent by operation name; "OnDestroy" maps to
 * DestroySelf, and a parentless object removes itself.
 */
#include "game/level/Other.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(Other);

void Other::Operations(wg::OperationTable& t) {
  t("OnDestroy", [this] { DestroySelf(); });
  t("OnDestroyParent", [this] { OnDestroyParent(); });
}

void Other::DestroySelf() { scene()->Destroy(gameObject()); }

void Other::OnDestroyParent() {
  wg::GameObject* parent = gameObject()->Parent();
  scene()->Destroy(parent ? parent : gameObject());
}

}  // namespace wg
