#include "app/Game.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

#include "app/FrameStatsView.h"
#include "app/InputScript.h"
#include "app/StateDump.h"

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Platform.h"
#include "engine/render/Display.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"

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
    if (!o_.headless || !o_.screenshots.empty()) {
      DisplayMode mode;
      mode.headless = o_.headless;
      mode.renderer = PreferenceStore::Instance().GetString("Renderer", mode.renderer);
      if (!Display::Open(mode)) {
        if (o_.headless) return 1;
        LogWarning("no window could be opened: running headless");
        headless_ = true;
        mode.headless = true;
        if (!o_.screenshots.empty() && !Display::Open(mode)) return 1;
      }
    }
    if (!headless_) {
      Platform::Init();
      Platform::SetWindowMapper([](int x, int y) { return Display::WindowToLogical(x, y); });
    }
    AudioBackend::Init(headless_);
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

  bool Headless() const { return headless_; }

  // One logic frame with its outputs; false when the run is over.
  bool Step() {
    if (player_) player_->Apply(frame_);
    if (!headless_) {
      Platform::PollEvents();
      if (Platform::QuitRequested()) return false;
      if (Platform::ConsumeFullscreenToggle()) Display::ToggleFullscreen();
      if (Platform::ConsumeStatsToggle()) overlay_.Toggle();
      if (Platform::ConsumeScreenshotRequest()) Display::SaveScreenshot("wishgems-" + std::to_string(frame_) + ".png");
    }
    Input::BeginFrame();
    recorder_.Record(frame_);
    {
      FrameStats::Timer logic(FramePart::Logic);
      scene_.Frame(kFrame);
      SceneManager::Update(scene_);
    }
    FrameStats::CountLogicFrame(clock_.Now());
    WriteOutputs();
    ++frame_;
    if (Platform::QuitRequested()) return false;  // the game's own quit, headless too
    return !(o_.frames && frame_ >= *o_.frames);
  }

  // Draws the last logic frame in the window.
  void Draw() {
    {
      FrameStats::Timer render(FramePart::Render);
      Display::Render(scene_);
      overlay_.Draw(scene_);
    }
    {
      FrameStats::Timer present(FramePart::Present);
      Display::Present();
    }
    FrameStats::CountPresent(clock_.Now());
  }

  FrameClock& Clock() { return clock_; }

  int Finish() {
    AudioBackend::Shutdown();
    if (!headless_) Platform::Shutdown();
    bool ok = o_.dumpState.empty() || WriteStateDump(scene_, frame_ ? frame_ - 1 : 0, o_.dumpState);
    Display::Close();
    return failed_ || !ok ? 1 : 0;
  }

 private:
  void WriteOutputs() {
    for (auto& d : o_.dumps)
      if (d.frame == frame_ && !WriteStateDump(scene_, frame_, d.path)) failed_ = true;
    for (auto& s : o_.screenshots)
      if (s.frame == frame_) {
        Display::Render(scene_);
        if (!Display::SavePNG(s.path)) failed_ = true;
      }
  }

  const Options& o_;
  SteadyFrameClock clock_;
  FrameStatsOverlay overlay_;
  Scene scene_;
  std::unique_ptr<InputPlayer> player_;
  InputRecorder recorder_;
  uint64_t frame_ = 0;
  bool failed_ = false;
  bool headless_ = o_.headless;
};

// Logic at exactly 60 Hz whatever the display rate, one draw per turn that ran logic.
int RunWindow(Runner& runner) {
  FramePacer pacer(runner.Clock());
  while (pacer.Turn([&] { return runner.Step(); }, [&] { runner.Draw(); }))
    FrameStats::SetDroppedSteps(pacer.DroppedSteps());
  return runner.Finish();
}

// Pictures (atlas sheets, prepared sprites) are large blocks that come and go. Left to
// itself, glibc raises its mmap threshold after the first one is freed and then keeps the
// freed space in the heap for good; a fixed threshold gives each back when it goes.
void KeepBigBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int Run(const Options& options) {
  FrameStats::Reset();
  FrameStats::MarkStart(SteadyFrameClock().Now());
  KeepBigBlocksApart();
  Options o = options;
  AssetPaths::SetRoots(EnvOr("WG_ASSETS", WG_SOURCE_ASSETS), EnvOr("WG_GENERATED", WG_GENERATED_ASSETS));
  Random::InitState(o.seed);
  Time::Reset();
  Input::Reset();
  if (!o.headless && !HaveDisplay()) {
    LogInfo("no display found: running headless");
    o.headless = true;
  }
  OpenProfile(o);
  if (!SetUpGame()) LogWarning("the game data has problems; see above");
  Runner runner(o);
  if (int code = runner.Start(); code >= 0) return code;
  if (!runner.Headless()) return RunWindow(runner);
  while (runner.Step()) {
  }
  return runner.Finish();
}

}  // namespace wg::app
