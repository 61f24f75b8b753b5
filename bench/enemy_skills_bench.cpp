// Enemy skill cost: one logic frame of Level1 with 40 enemies standing frozen in their skill
// pose, 5 growing beams and 20 shots in flight at all times (each replaced as it goes).
// Targets: logic, physics and effects under 1 ms a frame; the software-rendered frame of the
// same scene at 1280x720 under 5 ms.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Library.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/HealthManager.h"

using namespace wg;

namespace {

// The handles test false once their object is gone, which is how Refill finds a slot to fill
// again. A caster's index decides its job: 0 to 4 hold beams, 5 to 24 shots, and the remaining 15
// stand idle.
struct SkillStorm {
  Scene scene;
  GameObject* hero = nullptr;
  std::vector<Handle<EnemyAttacks>> casters;
  std::vector<Handle<GameObject>> beams, shots;

  SkillStorm() {
    bench::PrepareGame(5);
    SceneManager::LoadNow(scene, "Level1");
    hero = scene.FindWithTag("Player");
    // A huge total keeps the hero from dying under the constant fire, which would change the scene
    // being measured.
    if (auto* hm = hero ? hero->GetComponent<HealthManager>() : nullptr) hm->TotalHealth = 1 << 30;
    const Vec2 at = hero ? hero->transform().Position() : Vec2{4.5f, 5};
    const GameObject* t = Templates::Load("Enemies/Husk");
    for (int i = 0; t && i < 40; ++i) {
      GameObject* e = scene.Instantiate(*t, Vec2{at.x + 3 + 0.5f * static_cast<float>(i), at.y + 0.2f});
      e->transform().localScale = {-1, 1};  // facing the hero
      if (auto* eh = e->GetComponent<EnemyHealth>()) eh->TotalHealth = eh->CurrentHealth = 1 << 30;
      // Pushed even when the component is absent, so indexes stay in step with the enemies and the
      // size tells whether the template loaded.
      casters.emplace_back(e->GetComponent<EnemyAttacks>());
    }
    // The enemies run for ten frames before their logic and animation are stopped below.
    for (int i = 0; i < 10; ++i) Step();
    for (auto& c : casters)
      if (c) {
        c->GetComponent<Enemy>()->SetEnabled(false);
        c->GetComponent<Animator>()->speed = 0;  // frozen in its pose
      }
    // New handles are empty, so the first Refill launches all 25 effects at once.
    beams.resize(5);
    shots.resize(20);
  }

  // Run before each Step. Only empty slots are filled, so the load stays at 5 beams and 20 shots
  // instead of growing.
  void Refill() {
    for (size_t i = 0; i < beams.size(); ++i)
      if (!beams[i] && casters[i]) beams[i] = casters[i]->Instances({1.4f, 0.08f}, "Husk Skill", {}, true, 2);
    for (size_t i = 0; i < shots.size(); ++i)
      if (!shots[i] && casters[5 + i]) shots[i] = casters[5 + i]->Instances({1.9f, 0}, "Dan tim", {}, true, 4);
  }

  void Step() {
    Input::BeginFrame();
    scene.Frame(Time::kFixedStep);
    SceneManager::Update(scene);
  }
};

void BM_EnemySkillsFrame(benchmark::State& state) {
  SkillStorm storm;
  // Must come before the first Refill, which indexes casters without a bounds check.
  if (!storm.hero || storm.casters.size() != 40) {
    state.SkipWithError("Level1, the hero or the Husk template is missing");
    return;
  }
  int alive = 0;
  for (auto _ : state) {
    storm.Refill();
    storm.Step();
  }
  // Counted after the last Step with no Refill in between, so shots that ended in that step are
  // missing from the figure.
  for (auto& s : storm.shots) alive += static_cast<bool>(s);
  state.counters["shots_in_flight"] = alive;
  state.counters["objects"] = static_cast<double>(storm.scene.ComponentCount());
  Input::Reset();
}
BENCHMARK(BM_EnemySkillsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EnemySkillsRender(benchmark::State& state) {
  if (!Display::Open(DisplayMode{})) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    // The storm lives in its own block so that its scene is destroyed before the display closes.
    SkillStorm storm;
    for (int i = 0; i < 60; ++i) storm.Refill(), storm.Step(), Display::Render(storm.scene);  // warm caches
    for (auto _ : state) {
      // Logic runs off the clock, so the result is drawing time alone.
      state.PauseTiming();
      storm.Refill();
      storm.Step();
      state.ResumeTiming();
      Display::Render(storm.scene);
    }
    state.counters["draws"] = Display::Stats().draws;
    Input::Reset();
  }
  Display::Close();
}
BENCHMARK(BM_EnemySkillsRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
