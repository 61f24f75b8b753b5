#pragma once
// How the level's panels leave the level: through the loading screen for the next level,
// a replay or the main menu; directly for the lose screen's restart; and quitting.
#include <optional>
#include <string>

namespace wg::SceneFlow {

inline constexpr const char* kMainScene = "Main Scene";
inline constexpr const char* kNotAvailable = "This level is not currently available, please wait for the next update!";

// Loads `name` through the loading screen. A scene that does not exist never leaves the
// player stranded: the main menu loads instead, or, without one, the alert line says so.
void LoadThroughLoading(const std::string& name);
// Loads the running scene again at once, without the loading screen.
void ReloadActiveScene();
void QuitGame();

// The number in a level name or saved level: every "Level" removed, then an optional sign
// and decimal digits that fit an int ("Level12" -> 12). Anything else cannot be read.
std::optional<int> LevelNumberOf(std::string text);

}  // namespace wg::SceneFlow
