#include "game/level/LevelScene.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TiledMap.h"
#include "engine/runtime/GameObject.h"

namespace {

constexpr const char* kFrame = "scenes/Level Frame.json";

void BuildFrame(std::vector<std::unique_ptr<wg::GameObject>>& out) {
  auto path = wg::AssetPaths::Resolve(kFrame);
  if (!path) throw wg::AssetError(kFrame, "", "the level frame is missing");
  nlohmann::json j = wg::ReadJsonFile(*path);
  wg::JsonContext ctx;
  ctx.file = path->string();
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw wg::AssetError(ctx.file, "", "expected {\"objects\": [...]}");
  for (size_t i = 0; i < j["objects"].size(); ++i)
    out.push_back(wg::BuildObject(j["objects"][i], ctx, "/objects/" + std::to_string(i)));
  std::vector<wg::GameObject*> roots;
  for (auto& o : out) roots.push_back(o.get());
  wg::ResolveReferences(ctx, roots, true);
}

bool BuildLevel(const std::string& name, std::vector<std::unique_ptr<wg::GameObject>>& out) {
  int n = LevelNumber(name);
  if (n <= 0) return false;
  auto map = wg::AssetPaths::Resolve("levels/Level" + std::to_string(n) + ".tmj");
  if (!map) return false;
  // The map first, so the level manager's creation call finds "Point (0)" and the walls.
  for (auto& o : wg::LoadTiledMap(*map)) out.push_back(std::move(o));
  BuildFrame(out);
  return true;
}

}  // namespace

int LevelNumber(const std::string& sceneName) {
  const std::string prefix = "Level";
  if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = sceneName.substr(prefix.size());
  if (digits.size() > 3 || digits[0] == '0') return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}

void RegisterLevelScenes() {
  static bool done = false;
  if (done) return;
  done = true;
  wg::SceneManager::AddBuilder(BuildLevel);
}
