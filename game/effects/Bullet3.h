#pragma once
// An enemy strike that rides on the hero and lands once, when its animation calls
// "UsedTrigger". The knock is reversed: the strike faces the way the hero faces and
// pushes the hero back.
#include "engine/runtime/Component.h"

namespace wg {

class EnemyDamage;

class Bullet3 : public wg::Component {
  WG_COMPONENT(Bullet3)
 public:
  wg::Handle<EnemyDamage> ed;  // set by the spawning enemy
  bool UseTakeDamage = false;
  bool IsTakeDamage = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Update() override;

  void UsedTrigger() { UseTakeDamage = true; }

 private:
  void Strike();
};

}  // namespace wg
