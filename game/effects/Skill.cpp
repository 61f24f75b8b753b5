#include "game/effects/Skill.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/effects/FlashLight.h"
#include "game/player/DamageManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Skill);

void Skill::Fields(wg::FieldList& f) { f("UsedFlash", UsedFlash); }

void Skill::Operations(wg::OperationTable& t) {
  t("TakeDamage", [this](int SetParentFX) { TakeDamage(SetParentFX); });
}

void Skill::Start() {
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) dm = hero->GetComponent<DamageManager>();
  if (wg::GameObject* flash = scene()->FindWithTag("FlashLight")) fl = flash->GetComponent<FlashLight>();
}

void Skill::TakeDamage(int SetParentFX) {
  if (UsedFlash && fl) fl->OnFlashLight();
  // The blow resolves on the hero's current row; outside the tables it hits nothing.
  if (dm) dm->Damages(SetParentFX == 1);
}

}  // namespace wg
