#include "game/player/PowerManager.h"

#include "engine/runtime/ComponentRegistry.h"

WG_REGISTER_COMPONENT(PowerManager);

void PowerManager::Fields(wg::FieldList& f) {
  f("TotalPower", TotalPower);
  f("MinusPowers", MinusPowers);
  f("DefPlayer", DefPlayer);
  f("IsPlus", IsPlus);
}
