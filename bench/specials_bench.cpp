// An ultimate at its busiest: Level1 with 40 enemies frozen by it, the hero's overlays up,
// 5 growing beams and 20 shots in flight. One logic frame (logic, physics, effects; target
// under 1 ms) and the software-rendered 1280x720 frame of the same scene (under 5 ms).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/Controller.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"

using namespace wg;

namespace {

const char* const kEnemies[] = {"Anubor", "Gorm",   "Husk",    "Kestrax", "KrylGolden", "Morvath", "Plexo",
                                "Pumbrak", "Seskar", "Synthra", "Torvald", "Verdil"};
// Enemy names are picked by i % 12, so 40 enemies means four each of the first four names and
// three each of the other eight.
constexpr int kEnemyCount = 40, kBeams = 5, kShots = 20;

// The shared fixture: the constructor builds the fight, then callers alternate TopUp and Step.
// hero stays null when the level or its player is missing, and callers must check it first because
// Spawn dereferences it.
struct Ultimate {
  Scene scene;
  GameObject* hero = nullptr;
  Controller* ctl = nullptr;
  // Handles rather than raw pointers, because an effect can end during a frame; Spawn drops the
  // handles that have gone empty.
  std::vector<Handle<GameObject>> beams, shots;
  int enemies = 0;

  Ultimate() {
    bench::PrepareGame(5);
    SceneManager::LoadNow(scene, "Level1");
    hero = scene.FindWithTag("Player");
    if (!hero) return;
    ctl = hero->GetComponent<Controller>();
    if (auto* hm = hero->GetComponent<HealthManager>()) hm->TotalHealth = 1 << 30;
    const Vec2 at = hero->transform().Position();
    for (int i = 0; i < kEnemyCount; ++i) {
      const GameObject* t = Templates::Load(std::string("Enemies/") + kEnemies[i % std::size(kEnemies)]);
      if (!t) continue;
      // Enemies stand 0.6 apart, from 2 to 25.4 units right of the hero.
      GameObject* e = scene.Instantiate(*t, Vec2{at.x + 2 + 0.6f * static_cast<float>(i), at.y + 0.2f});
      // Both values are raised so that damage does not thin out the crowd and make later frames
      // cheaper.
      if (auto* eh = e->GetComponent<EnemyHealth>()) eh->TotalHealth = eh->CurrentHealth = 1 << 30;
      ++enemies;
    }
    // Settling has to come before TopUp, which sets the pause flag.
    for (int i = 0; i < 120; ++i) Step();  // everyone has landed
    TopUp();
  }

  // Keeps the ultimate running and the beams and shots at their counts.
  void TopUp() {
    // Starts an attack only when none is running, with power filled first so that StartAttacks
    // finds it full.
    if (ctl && ctl->CurrentAttack == 0) {
      if (auto* pm = hero->GetComponent<PowerManager>()) pm->CurrentPower = pm->TotalPower;
      ctl->StartAttacks(5);
    }
    // Set on every call, not just when an attack starts, so the flag holds even if a frame cleared
    // it.
    Library::IsPause = true;
    Spawn(beams, kBeams, "Effects/Xanh vua dai", true);
    Spawn(shots, kShots, "Effects/Dan", false);
  }

  // Adds only what is missing: with 3 of 5 beams alive, i runs over 3 and 4, placing them 0.3 and
  // 0.6 above the hero. Shots past the fifth reuse the same five heights. A missing template adds
  // nothing.
  void Spawn(std::vector<Handle<GameObject>>& live, int count, const char* name, bool onHero) {
    std::erase_if(live, [](const Handle<GameObject>& h) { return !h; });
    const GameObject* t = Templates::Load(name);
    const Vec2 at = hero->transform().Position();
    for (int i = static_cast<int>(live.size()); t && i < count; ++i) {
      GameObject* go = scene.Instantiate(*t, Vec2{at.x + 0.5f, at.y - 0.6f + 0.3f * static_cast<float>(i % 5)});
      if (onHero) go->SetParent(hero, true);
      live.emplace_back(go);
    }
  }

  void Step() {
    Input::BeginFrame();
    scene.Frame(Time::kFixedStep);
    SceneManager::Update(scene);
  }
};

void BM_UltimateFrame(benchmark::State& state) {
  Ultimate u;
  // A short enemy count is an error, since a smaller crowd would give a flattering time.
  if (!u.hero || u.enemies != kEnemyCount) {
    state.SkipWithError("Level1, the hero or the enemy templates are missing");
    return;
  }
  for (auto _ : state) {
    // Refilling is untimed, so the figure covers Step alone.
    state.PauseTiming();
    u.TopUp();
    state.ResumeTiming();
    u.Step();
  }
  state.counters["components"] = static_cast<double>(u.scene.ComponentCount());
  // The pause flag and time scale are global and outlive the fixture, so they are put back for the
  // next benchmark.
  Library::IsPause = false;
  Time::SetTimeScale(1);
}
BENCHMARK(BM_UltimateFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UltimateRenderFrame(benchmark::State& state) {
  Atlas::ClearAll();
  AudioBackend::Init(true);
  if (!Display::Open(DisplayMode{})) {
    state.SkipWithError("no software renderer");
    AudioBackend::Shutdown();
    return;
  }
  {
    // The inner block destroys the scene before the display and audio are closed below.
    Ultimate u;
    if (!u.hero) state.SkipWithError("Level1 or the hero is missing");
    // Thirty untimed frames keep first-draw costs out of the result.
    for (int i = 0; u.hero && i < 30; ++i) u.TopUp(), u.Step(), Display::Render(u.scene);
    for (auto _ : state) {
      if (!u.hero) break;
      state.PauseTiming();
      u.TopUp();
      // Logic is untimed here; only Display::Render is measured.
      u.Step();
      state.ResumeTiming();
      Display::Render(u.scene);
    }
    state.counters["draws"] = Display::Stats().draws;
  }
  Library::IsPause = false;
  Time::SetTimeScale(1);
  Display::Close();
  AudioBackend::Shutdown();
  Atlas::ClearAll();
}
BENCHMARK(BM_UltimateRenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
