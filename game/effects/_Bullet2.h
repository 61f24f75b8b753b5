#pragma once
// One segment of a growing beam (Bullet2). An enemy beam's segment hurts the hero through
// its beam; a hero beam's segment strikes the enemy it touches with the hero's blow.
#include "engine/runtime/Component.h"

namespace wg {

class DamageManager;

class _Bullet2 : public wg::Component {
  WG_COMPONENT(_Bullet2)
 public:
  bool IsPlayer = true;  // true: hurts the hero (enemy beam); false: hurts enemies

  void Fields(wg::FieldList& f) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

 private:
  void HitEnemy(wg::GameObject* enemy);
};

}  // namespace wg
