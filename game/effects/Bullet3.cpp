/*
 * Waits for UsedTrigger to raise UseTakeDamage; the next Update then strikes the hero with the row
 * of ed's current attack.
 */
#include "game/effects/Bullet3.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Bullet3);

void Bullet3::Fields(wg::FieldList& f) {
  f("ed", ed);
  f("UseTakeDamage", UseTakeDamage);
  f("IsTakeDamage", IsTakeDamage);
}

void Bullet3::Operations(wg::OperationTable& t) { t("UsedTrigger", [this] { UsedTrigger(); }); }

void Bullet3::Update() {
  if (!UseTakeDamage || IsTakeDamage) return;
  // Set before Strike, so a try that finds no hero, no enemy or no valid row is used up too.
  IsTakeDamage = true;
  Strike();
}

void Bullet3::Strike() {
  wg::GameObject* hero = scene()->FindWithTag("Player");
  if (!hero || !ed) return;
  const int i = ed->GetIndex();
  if (!ed->HasRow(i)) return;
  const size_t r = static_cast<size_t>(i);
  if (r < ed->_Effects.size()) enemy_links::SpawnEffect(scene(), ed->_Effects[r], hero->transform().Position());
  // The minus sign turns the push round: a knock of 4 at x scale 1 is passed on as -4.
  if (auto* hm = hero->GetComponent<HealthManager>())
    hm->TakeDamage(ed->Damages[r], -(ed->Knocks[r] * transform().localScale.x), ed->CurrentAttack, false);
}

}  // namespace wg
