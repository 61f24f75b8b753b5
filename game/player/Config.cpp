#include "game/player/Config.h"

#include "engine/runtime/ComponentRegistry.h"

WG_REGISTER_COMPONENT(Config);

void Config::Fields(wg::FieldList& f) {
  f("Character1", Character1);
  f("Character2", Character2);
  f("CurrentIndex", CurrentIndex);
}
