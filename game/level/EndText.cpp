/*
 * Exposes EndEffect by name through the operation table, so a clip can call it; destroying the
 * parent takes the pop-up's siblings along.
 */
#include "game/level/EndText.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

namespace {
[[maybe_unused]] const bool registered = wg::ComponentRegistry::Register(
    EndText::kTypeName, []() -> std::unique_ptr<wg::Component> { return std::make_unique<EndText>(); });
}  // namespace

void EndText::Operations(wg::OperationTable& t) { t("EndEffect", [this] { EndEffect(); }); }

void EndText::EndEffect() {
  wg::GameObject* parent = gameObject()->Parent();
  scene()->Destroy(parent ? parent : gameObject());
}

}  // namespace wg
