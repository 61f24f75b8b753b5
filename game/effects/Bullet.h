#pragma once
// The hero's straight-flying projectile: flies towards its child "Target", and on an enemy
// (or the ground) sounds, shakes, leaves its impact effect and lands the hero's blow.
#include <string>

#include "engine/runtime/Component.h"
#include "game/core/SoundBank.h"

namespace wg {

class Rigidbody2D;
class Collider2D;
class MainCamera;
class SoundManager;

class Bullet : public wg::Component {
  WG_COMPONENT(Bullet)
 public:
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<MainCamera> mc;
  wg::Handle<SoundManager> sm;
  float Speed = 15;
  float TimeDestroy = 2;
  float TimeShake = 0.3f;
  float Shake = 0.05f;
  int IndexSound = SoundClip::ProjectileHit;
  wg::Vec2 point_Target{1, 0};
  wg::Handle<wg::GameObject> Target;
  bool GroundExplosion = true;
  bool IsShake = false;
  bool SingleEnemy = true;
  bool UntilFx = false;
  std::string EffectExplosion = "Trung don 1";

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

 private:
  void Explode(wg::GameObject* struck);
};

}  // namespace wg
