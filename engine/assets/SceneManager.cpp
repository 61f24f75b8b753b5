#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace wg {
namespace {

struct Pending {
  std::string name;
  std::shared_ptr<AsyncOperation> op;  // null for a direct load
};

struct State {
  std::vector<SceneManager::Builder> builders;
  std::vector<Pending> pending;
};
State& S() { return EngineContext::Current().Get<State>(); }

constexpr float kProgressPerFrame = 0.3f;

bool BuildFromJson(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out) {
  const std::string relative = "scenes/" + name + ".json";
  if (!AssetPaths::IsSafeName(relative)) return false;
  auto path = AssetPaths::Resolve(relative);
  if (!path) return false;
  BuildSceneObjects(*path, out);
  return true;
}

bool Build(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out) {
  for (auto& b : S().builders)
    if (b(name, out)) return true;
  return BuildFromJson(name, out);
}

}  // namespace

void SceneManager::AddBuilder(Builder builder) { S().builders.push_back(std::move(builder)); }

bool SceneManager::Exists(const std::string& name) {
  std::vector<std::unique_ptr<GameObject>> out;
  try {
    return Build(name, out);
  } catch (const std::exception&) {
    return true;  // it exists, though it will be refused when loaded
  }
}

bool SceneManager::LoadNow(Scene& scene, const std::string& name) {
  std::vector<std::unique_ptr<GameObject>> objects;
  try {
    if (!Build(name, objects)) {
      LogError("no scene named \"" + name + "\"");
      return false;
    }
  } catch (const AssetError& e) {
    LogError(std::string("scene \"") + name + "\" refused: " + e.what());
    return false;
  } catch (const std::exception& e) {  // a slip in a reader or a failed allocation: refuse, never abort
    LogError(std::string("scene \"") + name + "\" refused: " + e.what());
    return false;
  }
  scene.Clear();
  scene.SetName(name);
  for (auto& o : objects) scene.AddRoot(std::move(o), false);
  scene.ActivateAll();
  return true;
}

void SceneManager::LoadScene(const std::string& name) { S().pending.push_back({name, nullptr}); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back({name, op});
  return op;
}

void SceneManager::Update(Scene& scene) {
  auto& pending = S().pending;
  if (pending.empty()) return;
  Pending& first = pending.front();
  if (first.op) {
    // Progress shows for a few frames, as a real load of a large level would.
    first.op->progress = std::min(0.9f, first.op->progress + kProgressPerFrame);
    if (first.op->progress < 0.9f || !first.op->allowSceneActivation) return;
  }
  Pending p = std::move(first);
  pending.erase(pending.begin());
  // Later requests made in the same frames as this one are dropped with the old scene.
  pending.clear();
  bool ok = LoadNow(scene, p.name);
  if (p.op) {
    p.op->progress = 1;
    p.op->isDone = ok;
  }
}

std::string SceneManager::ActiveSceneName() {
  Scene* s = Scene::Current();
  return s ? s->Name() : std::string();
}

bool SceneManager::HasPendingLoad() { return !S().pending.empty(); }

void SceneManager::Reset() { S().pending.clear(); }

}  // namespace wg
