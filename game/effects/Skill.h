#pragma once
// Lets a hero effect's animation land the hero's blow: the clip calls TakeDamage at the
// frames where the effect strikes, optionally with a screen flash.
#include "engine/runtime/Component.h"

namespace wg {

class DamageManager;
class FlashLight;

class Skill : public wg::Component {
  WG_COMPONENT(Skill)
 public:
  wg::Handle<DamageManager> dm;  // the hero's
  wg::Handle<FlashLight> fl;
  bool UsedFlash = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  // SetParentFX 1: the hit effects stick to the struck enemies.
  void TakeDamage(int SetParentFX);
};

}  // namespace wg
