#include "game/GameSetup.h"

#include "engine/physics/PhysicsSettings.h"
#include "game/level/LevelScene.h"

bool SetUpGame() {
  bool ok = wg::PhysicsSettings::Load();
  RegisterLevelScenes();
  return ok;
}
