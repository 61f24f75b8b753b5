// The level world's cost per frame (logic and physics, no drawing): Level1 with every
// enemy group, flock and set piece awake at once, the case the activation zones exist to
// avoid (target under 1 ms); and with the zones working, the cost as the level grows: the
// same map laid end to end four times must cost about what one does.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include <memory>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Library.h"
#include "game/enemies/Enemy.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"

using namespace wg;

namespace {

constexpr float kLevelWidth = 140;  // Level1, tiles

struct World {
  Scene scene;
  GameObject* hero = nullptr;

  // `copies` maps side by side (each links only inside itself); `awake` wakes everything.
  World(int copies, bool awake) {
    bench::PrepareGame(5);
    SceneManager::LoadNow(scene, "Level1");
    const auto map = AssetPaths::Resolve("levels/Level1.tmj");
    for (int k = 1; k < copies && map; ++k)
      for (auto& root : LoadTiledMap(*map)) {
        if (root->name == "Spawn" || root->name == "Limit Map") continue;
        root->transform().localPosition.x += kLevelWidth * static_cast<float>(k);
        // Only the level's first group is awake at the start; in the later lengths it sleeps too.
        if (root->name == "Enemies 1") root->SetActive(false);
        scene.AddRoot(std::move(root));
      }
    if (awake)
      for (const auto& root : scene.Roots()) root->SetActive(true);
    hero = scene.FindWithTag("Player");
    for (int i = 0; i < 120; ++i) Step();  // everyone has landed and met
  }

  void Step() {
    // The hero takes every blow but stays; power never runs out.
    if (auto* hm = hero ? hero->GetComponent<HealthManager>() : nullptr) hm->CurrentHealth = hm->TotalHealth;
    if (auto* pm = hero ? hero->GetComponent<PowerManager>() : nullptr) pm->CurrentPower = pm->TotalPower;
    Input::BeginFrame();
    scene.Frame(Time::kFixedStep);
    SceneManager::Update(scene);
  }

  int AwakeEnemies() const {
    int n = 0;
    for (const Enemy* e : scene.FindObjectsOfType<Enemy>()) n += e->IsActiveAndEnabled();
    return n;
  }
};

void Run(benchmark::State& state, int copies, bool awake) {
  World world(copies, awake);
  if (!world.hero) {
    state.SkipWithError("Level1 or the hero is missing");
    return;
  }
  // Every measured frame in one open period, so the physics share is a per-frame average.
  FrameStats::Reset();
  for (auto _ : state) {
    world.Step();
    FrameStats::CountLogicFrame(0);
  }
  state.counters["physics_ms"] = FrameStats::Figures().physicsMs;
  state.counters["enemies_awake"] = world.AwakeEnemies();
  state.counters["components"] = static_cast<double>(world.scene.ComponentCount());
  state.counters["updating"] = static_cast<double>(world.scene.UpdateListSize());
  Input::Reset();
}

void BM_Level1EveryGroupAwake(benchmark::State& state) { Run(state, 1, true); }
BENCHMARK(BM_Level1EveryGroupAwake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Zones working: only what is near the hero runs, however long the level.
void BM_ZonedLevel(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_ZonedLevel)->Arg(1)->Arg(4)->ArgName("lengths")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same four lengths with every group awake, for scale.
void BM_LongLevelEveryGroupAwake(benchmark::State& state) { Run(state, 4, true); }
BENCHMARK(BM_LongLevelEveryGroupAwake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
