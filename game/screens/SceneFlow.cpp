#include "game/screens/SceneFlow.h"

#include <cctype>
#include <charconv>

#include "engine/assets/SceneManager.h"
#include "engine/input/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/core/Loading.h"
#include "game/menus/Alert.h"

namespace wg::SceneFlow {

namespace {

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Through the scene's loading screen; a scene without one loads directly, at full speed
// (a load from the pause menu would otherwise start the next scene frozen).
void Load(const std::string& name) {
  if (Loading* loading = Loading::Instance.Get()) return loading->OnLoadScene(name);
  wg::Time::SetTimeScale(1);
  wg::SceneManager::LoadScene(name);
}

}  // namespace

void LoadThroughLoading(const std::string& name) {
  if (wg::SceneManager::Exists(name)) return Load(name);
  wg::LogWarning("no scene named \"" + name + "\": back to the main menu");
  if (name != kMainScene && wg::SceneManager::Exists(kMainScene)) return Load(kMainScene);
  // Nowhere to go: the player stays and is told why.
  if (Alert* alert = Alert::Current()) alert->Show(kNotAvailable, Alert::kTimeOut);
}

void ReloadActiveScene() {
  const std::string name = wg::SceneManager::ActiveSceneName();
  if (!name.empty()) wg::SceneManager::LoadScene(name);
}

void QuitGame() { wg::Platform::RequestQuit(); }

std::optional<int> LevelNumberOf(std::string text) {
  const std::string word = "Level";
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
  text = Trimmed(text);
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') ++b;
  int value = 0;
  auto [end, ec] = std::from_chars(b, e, value);
  if (b == e || ec != std::errc() || end != e) return std::nullopt;
  return value;
}

}  // namespace wg::SceneFlow
