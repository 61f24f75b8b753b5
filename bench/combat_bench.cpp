// Combat cost: one logic frame (logic, animation and physics; no rendering) of Level1 with
// 60 active enemies around the hero while the hero walks, swings combos, fires specials
// and charges, and the enemies chase and strike back. Target: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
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

const char* const kEnemies[] = {"Anubor", "Gorm",    "Husk",    "Kestrax", "KrylGolden", "Morvath",
                                "Plexo",  "Pumbrak", "Seskar",  "Synthra", "Torvald",    "Verdil"};

// The hero's hands over four seconds: walk, two combos, a K, a charge, a turn.
struct Script {
  struct Beat {
    int frame;
    Key key;
    bool down;
  };
  std::vector<Beat> beats{{0, Key::D, true},  {30, Key::D, false}, {32, Key::J, true},  {33, Key::J, false},
                          {58, Key::J, true}, {59, Key::J, false}, {90, Key::K, true},  {91, Key::K, false},
                          {130, Key::J, true}, {131, Key::J, false}, {160, Key::I, true}, {190, Key::I, false},
                          {195, Key::A, true}, {215, Key::A, false}, {220, Key::D, true}, {228, Key::D, false}};
  static constexpr int kLength = 240;
  void Apply(int frame) const {
    for (const Beat& b : beats)
      if (b.frame == frame % kLength) Input::SetKey(Input::Source::Script, b.key, b.down);
  }
};

struct Battle {
  Scene scene;
  GameObject* hero = nullptr;
  std::vector<Handle<EnemyHealth>> enemies;
  int frame = 0;

  explicit Battle(int count) {
    AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
    PreferenceStore::Instance().OpenInMemory();
    Library::ResetRunState();
    SetUpGame();
    Time::Reset();
    Random::InitState(3);
    Input::Reset();
    SceneManager::LoadNow(scene, "Level1");
    hero = scene.FindWithTag("Player");
    // The hero takes every blow (and its reactions) but stays in the fight.
    if (auto* hm = hero ? hero->GetComponent<HealthManager>() : nullptr) hm->TotalHealth = 1 << 30;
    const Vec2 at = hero ? hero->transform().Position() : Vec2{4.5f, 5};
    for (int i = 0; i < count; ++i) {
      const GameObject* t = Templates::Load(std::string("Enemies/") + kEnemies[i % std::size(kEnemies)]);
      if (!t) continue;
      // Ten around the hero, the rest spread along the ground ahead as a level places them.
      const float x = i < 10 ? at.x - 3 + 0.8f * static_cast<float>(i) : at.x + 6 + 2.0f * static_cast<float>(i - 10);
      GameObject* e = scene.Instantiate(*t, Vec2{x, at.y + 0.2f});
      if (auto* eh = e->GetComponent<EnemyHealth>()) {
        eh->TotalHealth = eh->CurrentHealth = 1 << 30;  // they stay for the whole run
        enemies.emplace_back(eh);
      }
    }
    Step();  // the hero starts: full health from the total
    for (int i = 1; i < 120; ++i) Step();  // everyone has landed and met
  }

  void Step() {
    Script().Apply(frame++);
    if (auto* pm = hero ? hero->GetComponent<PowerManager>() : nullptr)
      if (pm->CurrentPower < 400) pm->CurrentPower = pm->TotalPower;
    Input::BeginFrame();
    scene.Frame(Time::kFixedStep);
    SceneManager::Update(scene);
  }
};

void BM_CombatFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Battle battle(count);
  if (!battle.hero || static_cast<int>(battle.enemies.size()) != count) {
    state.SkipWithError("Level1, the hero or the enemy templates are missing");
    return;
  }
  auto* hm = battle.hero->GetComponent<HealthManager>();
  const int hearts = hm ? hm->TotalHeart : 0;
  int hurt = 0;
  for (auto _ : state) battle.Step();
  state.counters["hero_deaths"] = hm ? hearts - hm->TotalHeart : 0;
  for (const auto& eh : battle.enemies) hurt += eh && eh->CurrentHealth < eh->TotalHealth;
  state.counters["enemies_hit"] = hurt;
  state.counters["objects"] = static_cast<double>(battle.scene.ComponentCount());
  Input::Reset();
}
// 0 enemies: the level and the hero alone, for the share of the enemies.
BENCHMARK(BM_CombatFrame)->Arg(60)->Arg(0)->ArgName("enemies")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
