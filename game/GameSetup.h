#pragma once
namespace wg {

// What the game needs before its first scene: layers and contacts, the level scenes.

// Reads the project data (physics layers) and registers the level scenes. Returns false
// when the data is unusable; the reason is logged.
bool SetUpGame();

}  // namespace wg
