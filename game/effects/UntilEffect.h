#pragma once
// The area blast a hero projectile leaves behind: three screen flashes, a strong camera
// shake, and one blow to every enemy it touches except the one the projectile struck.
#include "engine/runtime/Component.h"
#include "game/core/SoundBank.h"

namespace wg {

class Collider2D;
class FlashLight;
class MainCamera;
class DamageManager;

class UntilEffect : public wg::Component {
  WG_COMPONENT(UntilEffect)
 public:
  wg::Handle<FlashLight> flashLight;
  wg::Handle<MainCamera> mc;
  wg::Handle<DamageManager> dm;
  wg::Handle<wg::GameObject> Target;  // already struck by the projectile
  int IndexSound = SoundClip::BeamBoom;
  int IndexDamage = 4;  // row of the hero's MinusHealths

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

 private:
  wg::Sequence PlayFlash();
};

}  // namespace wg
