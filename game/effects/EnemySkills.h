#pragma once
// Lets an enemy skill effect's animation land the enemy's blow: the clip calls
// "TakeDamage" at the moment the effect strikes.
#include "engine/runtime/Component.h"

namespace wg {

class EnemyDamage;

class EnemySkills : public wg::Component {
  WG_COMPONENT(EnemySkills)
 public:
  wg::Handle<EnemyDamage> ed;  // set by the spawning enemy

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  // SetParentFX 1: the hit effect rides on the hero.
  void TakeDamage(int SetParentFX);
};

}  // namespace wg
