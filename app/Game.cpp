/*
 * Carries one run from options to exit code. Run prepares the engine, data folders, profile and
 * game, then hands a Runner its options; Start opens what the run needs, Step advances one logic
 * frame, Draw shows it and Finish writes the last results. A windowed run leaves the pace to a
 * FramePacer, while a headless one calls Step in a bare loop. Step and the output code share
 * frame_, the number of the logic frame in hand, and a failed dump or screenshot is remembered in
 * failed_ until Finish turns it into the exit code.
 */
#include "app/Game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

#include "app/Adverts.h"
#include "app/Autoplay.h"
#include "app/DataDirs.h"
#include "app/FrameStatsView.h"
#include "app/InputScript.h"
#include "app/Screenshots.h"
#include "app/StateDump.h"

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Platform.h"
#include "engine/render/Display.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/menus/Settings.h"

using namespace wg;

namespace wg::app {

// The null ends the list for StartScene, so new scenes go before it.
const char* const kStartScenes[] = {"Boot", "Level1", "Demo", nullptr};

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNoDisplayExit = 3;
constexpr const char* kNoDisplay =
    "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.\n"
    "To run without a window, add --headless, for example:\n"
    "  wishgems --headless --frames 600 --screenshot 599:menu.png";
constexpr const char* kNoWindow =
    "no window could be opened on this display.\n"
    "To run without a window, add --headless, for example:\n"
    "  wishgems --headless --frames 600 --screenshot 599:menu.png";

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// A scene named in the options is taken unchecked; if none of the listed scenes exists, the first
// name is returned and the load in Start has to deal with it.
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

  // Returns -1 to go on, or the exit code: 3 when no window opens, 2 for a bad input script or an
  // unwritable record, 1 for a failed headless display or scene load.
  int Start() {
    // A headless run needs a display only for its screenshots, so without them none is opened.
    if (!o_.headless || !o_.screenshots.empty()) {
      DisplayMode mode;
      mode.headless = o_.headless;
      mode.renderer = PreferenceStore::Instance().GetString("Renderer", mode.renderer);
      if (!Display::Open(mode)) {
        if (!o_.headless) LogError(kNoWindow);
        return o_.headless ? 1 : kNoDisplayExit;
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
    if (o_.autoplay) bot_ = std::make_unique<Autoplay>();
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
    if (!headless_) {
      Platform::PollEvents();
      if (Platform::QuitRequested()) return false;
      if (Platform::ConsumeFullscreenToggle()) Application::SetFullscreen(!Display::IsFullscreen());
      if (Application::Fullscreen() != Display::IsFullscreen()) Display::ToggleFullscreen();
      if (Platform::ConsumeScreenshotRequest()) SaveScreenshot();
      if (Platform::ConsumeStatsToggle()) overlay_.Toggle();
      // Comes before the early return below, so the game hears of a lost focus even though no
      // logic frame follows. That return leaves frame_ alone, so scripted frames do not slip by
      // meanwhile.
      FollowWindowFocus();
      // The game holds still while the player is in another window.
      if (!Platform::WindowFocused()) return true;
    }
    if (player_) player_->Apply(frame_);
    if (bot_) bot_->Think(scene_, frame_);
    PumpAdverts(kFrame);
    // Script and bot act before this call and the recorder reads after it, so the record holds the
    // controls as the scene is about to see them.
    Input::BeginFrame();
    recorder_.Record(frame_);
    {
      FrameStats::Timer logic(FramePart::Logic);
      scene_.Frame(kFrame);
      SceneManager::Update(scene_);
    }
    FrameStats::CountLogicFrame(clock_.Now());
    // Runs before frame_ goes up, so an output asked for at frame 599 shows the state after frame
    // 599, the last one of a --frames 600 run.
    WriteOutputs();
    ++frame_;
    // The game's own quit, headless too.
    if (Platform::QuitRequested()) return false;
    if (bot_ && bot_->Done()) return false;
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
    PreferenceStore::Instance().Flush();
    AudioBackend::Shutdown();
    if (!headless_) Platform::Shutdown();
    // frame_ already counts one past the last frame run: 600 gives a dump labelled 599, and a run
    // without frames gives 0. The dump names the renderer, so it must come before Display::Close.
    bool ok = o_.dumpState.empty() || WriteStateDump(scene_, frame_ ? frame_ - 1 : 0, o_.dumpState);
    if (bot_) {
      const AutoplaySummary s = bot_->Summary(scene_, frame_);
      std::printf("%s\n", Autoplay::Format(StartScene(o_), s).c_str());
      if (!s.cleared) failed_ = true;
    }
    Display::Close();
    return failed_ || !ok ? 1 : 0;
  }

 private:
  void SaveScreenshot() {
    const std::filesystem::path dir = ScreenshotFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / ("wishgems-" + std::to_string(frame_) + ".png");
    Display::SaveScreenshot(file.string());
    std::printf("screenshot: %s\n", file.c_str());
    std::fflush(stdout);
  }

  // Only the window's own focus changes are reported; the share sheet reports its own.
  void FollowWindowFocus() {
    const bool focused = Platform::WindowFocused();
    if (focused == windowFocused_) return;
    windowFocused_ = focused;
    Application::ReportFocus(focused);
  }

  void WriteOutputs() {
    for (auto& d : o_.dumps)
      if (d.frame == frame_ && !WriteStateDump(scene_, frame_, d.path)) failed_ = true;
    for (auto& s : o_.screenshots)
      if (s.frame == frame_) {
        // Nothing else draws in a headless run, so the picture is rendered here; this path leaves
        // the stats overlay out.
        Display::Render(scene_);
        if (!Display::SavePNG(s.path)) failed_ = true;
      }
  }

  // Only a reference: the options must outlive the runner, as the local copy in Run does.
  const Options& o_;
  SteadyFrameClock clock_;
  FrameStatsOverlay overlay_;
  Scene scene_;
  std::unique_ptr<InputPlayer> player_;
  std::unique_ptr<Autoplay> bot_;
  InputRecorder recorder_;
  uint64_t frame_ = 0;
  bool failed_ = false;
  // Reads o_, so it has to stay declared after it.
  bool headless_ = o_.headless;
  bool windowFocused_ = true;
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
  EngineContext context;  // everything the run keeps goes with it, before the process exits
  FrameStats::Reset();
  FrameStats::MarkStart(SteadyFrameClock().Now());
  KeepBigBlocksApart();
  Options o = options;
  const DataDirs data = FindDataDirs(RunningExecutable());
  AssetPaths::SetRoots(data.assets, data.generated);
  Random::InitState(o.seed);
  Time::Reset();
  Input::Reset();
  // Checked before the profile is opened, so a windowed run with no display leaves before the
  // preference store is touched.
  if (!o.headless && !HaveDisplay()) {
    LogError(kNoDisplay);
    return kNoDisplayExit;
  }
  OpenProfile(o);
  if (!SetUpGame()) LogWarning("the game data has problems; see above");
  if (!InstallAdverts(o)) return 2;
  // No window exists yet; Step compares this state with the display's and toggles when they
  // differ.
  Application::SetFullscreen(Settings::SavedFullScreen());
  Runner runner(o);
  if (int code = runner.Start(); code >= 0) return code;
  if (!runner.Headless()) return RunWindow(runner);
  while (runner.Step()) {
  }
  return runner.Finish();
}

}  // namespace wg::app
