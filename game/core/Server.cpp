/*
 * Starts a sequence that requests the load of "Main Scene" and ends at once, without waiting for
 * it.
 */
#include "game/core/Server.h"

#include "engine/assets/SceneManager.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {

WG_REGISTER_COMPONENT(Server);

void Server::Start() { StartSequence(Boot()); }

wg::Sequence Server::Boot() {
  LoadMainScene();
  co_return;
}

void Server::LoadMainScene() { wg::SceneManager::LoadSceneAsync("Main Scene"); }

}  // namespace wg
