#pragma once
// A beam that grows segment by segment: every TimeRate seconds it copies its child "Body"
// one XDistance further out and moves its head "End" along. Each segment (`_Bullet2`)
// strikes whoever enters it, so a target caught by the growing beam is hit again by every
// new segment. Enemy beams are wired to the firing enemy's EnemyDamage; hero beams have none.
#include "engine/runtime/Component.h"

namespace wg {

class EnemyDamage;
class HealthManager;

class Bullet2 : public wg::Component {
  WG_COMPONENT(Bullet2)
 public:
  wg::Handle<HealthManager> hm;
  wg::Handle<EnemyDamage> ed;  // set by the spawning enemy
  wg::Handle<wg::GameObject> body;
  wg::Handle<wg::GameObject> End;

  // Tuning.
  float XDistance = 0.5f;  // local length added per step
  float TimeRate = 0.05f;  // seconds between steps
  float TimeDestroy = 1;   // lifetime

  // State.
  float NextTime = 0;
  float TotalX = 0;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;

  void Grow();
  // An enemy beam's blow on the hero, from one of its segments.
  void TakeDamage();
};

}  // namespace wg
