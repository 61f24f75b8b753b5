/*
 * Reads the server configuration's Success flag at start and shows nothing either way.
 */
#include "game/menus/SAlert.h"

#include "engine/runtime/ComponentRegistry.h"
#include "game/core/ServerConfig.h"

namespace wg {

WG_REGISTER_COMPONENT(SAlert);

void SAlert::Start() {
  if (!ServerConfig::Success) return;
}

}  // namespace wg
