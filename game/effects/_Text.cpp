#include "game/effects/_Text.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(_Text);

void _Text::Operations(wg::OperationTable& t) { t("EndEffect", [this] { EndEffect(); }); }

// A label without a pop-up around it has nothing to remove.
void _Text::EndEffect() {
  if (wg::GameObject* parent = gameObject()->Parent()) scene()->Destroy(parent);
}

}  // namespace wg
