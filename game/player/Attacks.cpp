#include "game/player/Attacks.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

WG_REGISTER_COMPONENT(Attacks);

void Attacks::Fields(wg::FieldList& f) {
  f("character", character);
  f("objs", objs);
  f("isContinue", isContinue);
}

void Attacks::Operations(wg::OperationTable& t) {
  t("Actions", [this] { Actions(); });
  t("InstanceEffects", [this] { InstanceEffects(); });
  t("SetSpeedAnimator", [this](float speed) { SetSpeedAnimator(speed); });
  t("SetContinue", [this] { SetContinue(); });
  t("ClearObjs", [this] { ClearObjs(); });
}

void Attacks::Actions() {}

void Attacks::StopActions() { StopSequence(__Actions); }

void Attacks::InstanceEffects() {}

void Attacks::ClearObjs() {
  for (auto& h : objs)
    if (h) scene()->Destroy(h.Get());
  objs.clear();
}

void Attacks::SetSpeedAnimator(float) {}

bool Attacks::GetContinue() {
  bool was = isContinue;
  isContinue = false;
  return was;
}
