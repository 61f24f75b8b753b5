/*
 * Replaces its carrier with a spawned gem, at the point DropAt stored beforehand or else at the
 * carrier's own position.
 */
#include "game/level/ThemNgoc.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyLinks.h"

namespace wg {

WG_REGISTER_COMPONENT(ThemNgoc);

void ThemNgoc::Operations(wg::OperationTable& t) { t("Init", [this] { Init(); }); }

void ThemNgoc::Init() {
  if (dropped_ || !scene()) return;
  // Set before anything else, so a repeated Init on the not yet removed carrier drops no second
  // gem.
  dropped_ = true;
  const wg::Vec2 at = hasDropPoint_ ? dropPoint_ : transform().Position();
  if (wg::GameObject* gem = enemy_links::SpawnEffect(scene(), "Wish Gem", at))
    Library::Wishgem->emplace_back(gem);
  scene()->Destroy(gameObject());
}

void ThemNgoc::DropAt(wg::Vec2 world) {
  hasDropPoint_ = true;
  dropPoint_ = world;
}

}  // namespace wg
