#include "app/Game.h"

#include <cstdlib>
#include <memory>

#include "app/InputScript.h"
#include "app/StateDump.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"

namespace wg::app {

const char* const kStartScenes[] = {"Boot", "Level1", "Demo", nullptr};

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const char* EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::string StartScene(const Options& o) {
  if (!o.scene.empty()) return o.scene;
  for (const char* const* s = kStartScenes; *s; ++s)
    if (SceneManager::Exists(*s)) return *s;
  return kStartScenes[0];
}

bool OpenProfile(const Options& o) {
  auto& store = PreferenceStore::Instance();
  return o.profile.empty() ? store.OpenDefault() : store.Open(o.profile);
}

// Everything one run needs, in the order it is used each frame.
class Runner {
 public:
  explicit Runner(const Options& o) : o_(o) {}

  int Start() {
    if (!o_.input.empty()) {
      try {
        player_ = std::make_unique<InputPlayer>(LoadInputScript(o_.input));
      } catch (const InputScriptError& e) {
        LogError(e.what());
        return 2;
      }
    }
    if (!o_.record.empty() && !recorder_.Open(o_.record)) {
      LogError("cannot write the input record " + o_.record);
      return 2;
    }
    const std::string name = StartScene(o_);
    if (!SceneManager::LoadNow(scene_, name)) return 1;
    return -1;
  }

  // One logic frame with its outputs; false when the run is over.
  bool Step() {
    if (player_) player_->Apply(frame_);
    Input::BeginFrame();
    recorder_.Record(frame_);
    scene_.Frame(kFrame);
    SceneManager::Update(scene_);
    WriteOutputs();
    ++frame_;
    return !(o_.frames && frame_ >= *o_.frames);
  }

  int Finish() {
    if (!o_.dumpState.empty() && !WriteStateDump(scene_, frame_ ? frame_ - 1 : 0, o_.dumpState)) return 1;
    return failed_ ? 1 : 0;
  }

 private:
  void WriteOutputs() {
    for (auto& d : o_.dumps)
      if (d.frame == frame_ && !WriteStateDump(scene_, frame_, d.path)) failed_ = true;
    for (auto& s : o_.screenshots)
      if (s.frame == frame_) {
        LogWarning("screenshots need the renderer, which this build does not have yet: " + s.path);
      }
  }

  const Options& o_;
  Scene scene_;
  std::unique_ptr<InputPlayer> player_;
  InputRecorder recorder_;
  uint64_t frame_ = 0;
  bool failed_ = false;
};

}  // namespace

int Run(const Options& options) {
  Options o = options;
  AssetPaths::SetRoots(EnvOr("WG_ASSETS", WG_SOURCE_ASSETS), EnvOr("WG_GENERATED", WG_GENERATED_ASSETS));
  Random::InitState(o.seed);
  Time::Reset();
  Input::Reset();
  if (!o.headless && !HaveDisplay()) {
    LogInfo("no display found: running headless");
    o.headless = true;
  }
  if (!o.headless) {
    LogInfo("window mode is not available yet: running headless");
    o.headless = true;
  }
  OpenProfile(o);
  Runner runner(o);
  if (int code = runner.Start(); code >= 0) return code;
  while (runner.Step()) {
  }
  return runner.Finish();
}

}  // namespace wg::app
