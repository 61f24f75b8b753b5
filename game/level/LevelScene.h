#pragma once
// The level scenes "Level1".."Level32": the shared level frame (camera, HUD, sound bank,
// touch controls, level manager) from scenes/Level Frame.json, plus the level's own Tiled
// map from levels/LevelN.tmj.
#include <memory>
#include <string>
#include <vector>

namespace wg {

class GameObject;

// The level number of a scene name ("Level12" -> 12), or 0 for any other name.
int LevelNumber(const std::string& sceneName);

// Registers the level scenes with the scene manager; safe to call more than once.
void RegisterLevelScenes();

}  // namespace wg
