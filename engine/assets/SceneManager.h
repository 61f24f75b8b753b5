#pragma once
// Scenes by name. "Main Scene", "LevelN" and the boot scene map to data, never to paths:
// a name becomes assets/scenes/<name>.json unless a registered builder claims it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wg {

class Scene;
class GameObject;

struct AsyncOperation {
  float progress = 0;  // 0..1; reaches 0.9 when the load waits only for activation
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  // Builds the objects of `name` (not yet activated) and returns them, or an empty list
  // when the builder does not know that name. Throws AssetError on bad data.
  using Builder = std::function<bool(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out)>;
  static void AddBuilder(Builder builder);
  static bool Exists(const std::string& name);

  // Replaces the objects of `scene` with scene `name` at once. A bad or unknown scene is
  // reported and leaves the scene as it was; returns false then.
  static bool LoadNow(Scene& scene, const std::string& name);
  // Asks for a load at the end of the current frame (direct load).
  static void LoadScene(const std::string& name);
  // Starts a load that shows progress over a few frames and then replaces the scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Performs pending loads; the app calls this after every frame.
  static void Update(Scene& scene);
  static std::string ActiveSceneName();
  static bool HasPendingLoad();
  static void Reset();  // drops pending loads
};

}  // namespace wg
