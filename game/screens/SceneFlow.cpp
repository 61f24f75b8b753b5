#include "game/screens/SceneFlow.h"

#include <cctype>
#include <charconv>

#include "engine/assets/SceneManager.h"
#include "engine/input/Platform.h"
#include "engine/runtime/Log.h"
#include "game/core/Loading.h"

namespace SceneFlow {

namespace {

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The scene's loading screen when it has one (it offers the interstitial and shows the
// progress); a direct load otherwise.
void Load(const std::string& name) {
  if (Loading* l = Loading::Instance.Get()) return l->OnLoadScene(name);
  wg::SceneManager::LoadScene(name);
}

}  // namespace

void LoadThroughLoading(const std::string& name) {
  if (wg::SceneManager::Exists(name)) return Load(name);
  wg::LogWarning("no scene named \"" + name + "\": back to the main menu");
  if (name != kMainScene && wg::SceneManager::Exists(kMainScene)) Load(kMainScene);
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

}  // namespace SceneFlow
