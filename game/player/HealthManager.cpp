#include "game/player/HealthManager.h"

#include "engine/runtime/ComponentRegistry.h"

WG_REGISTER_COMPONENT(HealthManager);

void HealthManager::Fields(wg::FieldList& f) {
  f("TotalHealth", TotalHealth);
  f("TotalHeart", TotalHeart);
  f("RandomBreakDefent", RandomBreakDefent);
  f("IsDead", IsDead);
  f("IsHit", IsHit);
  f("OnLockHealth", OnLockHealth);
}
