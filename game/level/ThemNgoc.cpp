#include "game/level/ThemNgoc.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyLinks.h"

WG_REGISTER_COMPONENT(ThemNgoc);

void ThemNgoc::Operations(wg::OperationTable& t) { t("Init", [this] { Init(); }); }

void ThemNgoc::Init() {
  if (dropped_ || !scene()) return;
  dropped_ = true;
  if (wg::GameObject* gem = enemy_links::SpawnEffect(scene(), "Wish Gem", transform().Position()))
    Library::Wishgem->emplace_back(gem);
  scene()->Destroy(gameObject());
}
