// Every shipped level's load through the level scene (frame, map, hero, first frame):
// target under 20 ms each. And the bot clearing a typical level headless, frames and all
// (target under 3 s of CPU).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Library.h"

using namespace wg;

namespace {

void BM_LoadLevel(benchmark::State& state) {
  const std::string name = "Level" + std::to_string(state.range(0));
  bench::PrepareGame(1);
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>();
    if (!SceneManager::LoadNow(*scene, name)) {
      state.SkipWithError(("cannot load " + name).c_str());
      return;
    }
    scene->Frame(Time::kFixedStep);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, 32)->ArgName("level")->Unit(benchmark::kMillisecond);

// Level12 from its first frame to its seventh gem, as --autoplay plays it.
void BM_BotClearsLevel12(benchmark::State& state) {
  for (auto _ : state) {
    bench::PrepareGame(1);
    Scene scene;
    SceneManager::LoadNow(scene, "Level12");
    app::Autoplay bot;
    uint64_t frame = 0;
    for (; frame < 30000 && !bot.Done(); ++frame) {
      bot.Think(scene, frame);
      Input::BeginFrame();
      scene.Frame(Time::kFixedStep);
      SceneManager::Update(scene);
    }
    state.counters["frames"] = static_cast<double>(frame);
    state.counters["cleared"] = bot.Summary(scene, frame).cleared;
  }
}
BENCHMARK(BM_BotClearsLevel12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
