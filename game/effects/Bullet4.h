#pragma once
// An enemy projectile: flies straight toward its child "Target" and bursts on the hero,
// or vanishes after TimeDestroy seconds. Ground does not stop it.
#include "engine/runtime/Component.h"

namespace wg {

class Rigidbody2D;
class EnemyDamage;
class SoundManager;

class Bullet4 : public wg::Component {
  WG_COMPONENT(Bullet4)
 public:
  wg::Handle<EnemyDamage> ed;  // set by the spawning enemy
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<SoundManager> sm;
  wg::Handle<wg::GameObject> Target;

  float Speed = 8;
  float TimeDestroy = 1.5f;
  wg::Vec2 Direction{1, 0};
  bool IsExplosion = false;  // has hit the hero

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

  // End of its life: gone unless it already burst.
  void WaitDestroy();

 private:
  void Burst(wg::GameObject* hero);
};

}  // namespace wg
