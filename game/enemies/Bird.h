#pragma once
// A bird flies straight ahead the way it faces and explodes on the hero, or harmlessly at
// the end of its time or when the hero's blow meets it. It explodes exactly once.
#include "engine/runtime/Component.h"
#include "game/core/SoundBank.h"

namespace wg {

class Rigidbody2D;
class HealthManager;
class SoundManager;

class Bird : public wg::Component {
  WG_COMPONENT(Bird)
 public:
  static constexpr const char* kBurst = "Trung don 1";
  static constexpr int kBurstClip = SoundClip::Explosion;
  static constexpr int kBurstSource = SoundSource::Explosion;

  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<HealthManager> hm;
  wg::Handle<SoundManager> sm;
  float Speed = 6;
  float TimeDestroy = 6;
  int Damage = 60;
  bool IsPlayer = false;  // has hit the hero

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void AutoDestroy();
  void OnDestroyThis(bool IsTakeDamage);

 private:
  bool exploded_ = false;
};

}  // namespace wg
