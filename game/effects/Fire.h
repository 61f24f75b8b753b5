#pragma once
// A hazard flame that bobs up and down between the ground and whatever turns it, and burns
// the hero once.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Rigidbody2D;
class Collider2D;
class HealthManager;
class SoundManager;

class Fire : public wg::Component {
  WG_COMPONENT(Fire)
 public:
  wg::Handle<HealthManager> hm;
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<SoundManager> sm;
  wg::Handle<wg::GameObject> player;
  wg::Handle<wg::GameObject> Check;  // child "Check": the point tested for ground
  float MinSpeed = 2;
  float MaxSpeed = 4;
  float Speed = 0;
  float CurrentSpeed = 0;
  int Damage = 50;
  std::string Effect;
  bool IsPlayer = false;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

  void ChangeSpeed();

 private:
  void Burn();
};

}  // namespace wg
