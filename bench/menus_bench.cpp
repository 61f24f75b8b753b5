// The road into the game on the headless software renderer at 1280x720, with the build's
// generated art. Targets: from nothing loaded to the first drawn main-menu frame under
// 300 ms (BM_ColdStartToMainMenu: every cache emptied first, boot scene, hand-over, one
// frame drawn); a main-menu frame (logic and drawing) under 2 ms (BM_MainMenuFrame); a
// level through the loading screen from the click to its first drawn frame under 100 ms
// (BM_LevelThroughLoadingScreen, the frames' work without the 60 Hz waits between them).
#include <benchmark/benchmark.h>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/Atlas.h"
#include "engine/render/Display.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/AdService.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/ads/AdManager.h"
#include "game/core/Loading.h"

namespace {

using namespace wg;
constexpr float kFrame = 1.0f / 60.0f;

bool Ready(benchmark::State& state) {
  AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
  Time::Reset();
  Random::InitState(1);
  PreferenceStore::Instance().OpenInMemory();
  AudioBackend::Init(true);
  SetUpGame();
  if (SceneManager::Exists("Main Scene") && (Display::IsOpen() || Display::Open(DisplayMode{}))) return true;
  state.SkipWithError("no main menu or no display in this build");
  return false;
}

void Frame(Scene& scene) {
  AdService::Current().Pump(kFrame);
  scene.Frame(kFrame);
  SceneManager::Update(scene);
}

void Forget() {
  Atlas::ClearAll();
  Templates::Clear();
  AnimatorController::ClearCache();
  AdManager::ResetAll();
  SceneManager::Reset();
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    Forget();
    state.ResumeTiming();
    Scene scene;
    SceneManager::LoadNow(scene, "Boot");
    while (scene.Name() != "Main Scene") Frame(scene);
    Display::Render(scene);
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Forget();
  Scene scene;
  SceneManager::LoadNow(scene, "Main Scene");
  for (int i = 0; i < 60; ++i) Frame(scene), Display::Render(scene);
  for (auto _ : state) {
    Frame(scene);
    Display::Render(scene);
  }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelThroughLoadingScreen(benchmark::State& state) {
  if (!Ready(state) || !SceneManager::Exists("Level1")) return;
  Forget();
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene;
    SceneManager::LoadNow(scene, "Main Scene");
    for (int i = 0; i < 30; ++i) Frame(scene);
    state.ResumeTiming();
    Loading::Instance->OnLoadScene("Level1");
    while (scene.Name() != "Level1") {
      Frame(scene);
      Display::Render(scene);
    }
    Frame(scene);
    Display::Render(scene);
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelThroughLoadingScreen)->Unit(benchmark::kMillisecond);

}  // namespace
