/*
 * Passes the animation's call on to the enemy's HandledDamage, with 1 read as true and other
 * numbers as false; without ed nothing happens.
 */
#include "game/effects/EnemySkills.h"

#include "engine/runtime/ComponentRegistry.h"
#include "game/enemies/EnemyDamage.h"

namespace wg {

WG_REGISTER_COMPONENT(EnemySkills);

void EnemySkills::Fields(wg::FieldList& f) { f("ed", ed); }

void EnemySkills::Operations(wg::OperationTable& t) {
  t("TakeDamage", [this](int SetParentFX) { TakeDamage(SetParentFX); });
}

void EnemySkills::TakeDamage(int SetParentFX) {
  if (ed) ed->HandledDamage(SetParentFX == 1, false);
}

}  // namespace wg
