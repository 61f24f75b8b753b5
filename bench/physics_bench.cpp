// One physics step of a level-like world: chain ground, a few platforms and trigger zones,
// 200 bodies of which 30 walk (their velocity set every frame, as the controllers do) and
// the rest stand asleep. Target: under 0.2 ms a step.
//
// The argument picks the ground: 0 the outline loop of a merged row of tiles (one-sided,
// what merged tiles give), 1 an open line of the same tiles (two-sided: twice the
// contacts), 2 one big box (no chain, for comparison).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace {

using namespace wg;

constexpr int kBodies = 200;
constexpr int kWalkers = 30;
constexpr float kLevelLength = 400;

// The game's layer table (assets/physics.json), inline: the benchmark runs from anywhere.
void UseGameLayers() {
  PhysicsSettings::LoadText(R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
      "Player", "Enemy", "Bird", "Ground", "LRPoint", "Launch"],
    "passThrough": [["Player", "Enemy"], ["Enemy", "Enemy"]], "ignore": [["LRPoint", "*"]]})",
                            "bench");
}

struct Level {
  Scene scene;
  std::vector<Rigidbody2D*> walkers;
  std::vector<Rigidbody2D*> all;

  explicit Level(int groundKind) {
    UseGameLayers();
    const int ground = Layers::NameToLayer("Ground");
    GameObject* g = scene.CreateObject("Ground");
    g->layer = ground;
    if (groundKind == 2) {
      auto* box = g->AddComponent<BoxCollider2D>();
      box->SetSize({kLevelLength, 1});
      box->SetOffset({kLevelLength / 2, -0.5f});
    } else {
      // Tiles of 1 m merged into one chain with a point on every seam.
      std::vector<Vec2> top;
      for (int x = 0; x <= static_cast<int>(kLevelLength); ++x) top.push_back({static_cast<float>(x), 0});
      if (groundKind == 0) {  // the row's outline: down the right end, back along the bottom
        top.push_back({kLevelLength, -1});
        top.push_back({0, -1});
      }
      EdgeCollider2D::AddChain(*g, top, groundKind == 0);
    }
    for (int i = 0; i < 20; ++i) {  // floating platforms
      GameObject* p = scene.CreateObject("Platform");
      p->layer = ground;
      p->transform().localPosition = {10.0f + 20.0f * i, 4};
      p->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    }
    for (int i = 0; i < 20; ++i) {  // activation zones and pickups
      GameObject* z = scene.CreateObject("Zone");
      z->transform().localPosition = {5.0f + 20.0f * i, 1.5f};
      auto* box = z->AddComponent<BoxCollider2D>();
      box->SetSize({2, 3});
      box->SetTrigger(true);
    }
    const int enemy = Layers::NameToLayer("Enemy");
    for (int i = 0; i < kBodies; ++i) {
      GameObject* e = scene.CreateObject("Enemy " + std::to_string(i));
      e->layer = enemy;
      e->transform().localPosition = {1.0f + (kLevelLength - 2) * i / kBodies, 0.6f};
      auto* rb = e->AddComponent<Rigidbody2D>();
      rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
      e->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.1f});
      all.push_back(rb);
      if (i % (kBodies / kWalkers) == 0 && static_cast<int>(walkers.size()) < kWalkers) walkers.push_back(rb);
    }
    for (int i = 0; i < 240; ++i) Frame();  // settle: the idle ones fall asleep
  }

  void Walk() {
    const float dir = (Time::FrameCount() / 120) % 2 ? -1.0f : 1.0f;
    for (Rigidbody2D* rb : walkers) rb->SetVelocity({3 * dir, rb->velocity().y});
  }
  void Frame() {
    Walk();
    scene.Frame(Time::kFixedStep);
  }
  int Awake() const {
    int n = 0;
    for (Rigidbody2D* rb : all) n += rb->IsAwake();
    return n;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Time::Reset();
  Level level(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Of(level.scene);
  double box2d = 0;
  for (auto _ : state) {
    level.Walk();
    world.FixedStep(Time::kFixedStep);
    box2d += world.B2().GetProfile().step;
    Time::EndFrame();
  }
  // Of the time above, what Box2D's own step took (its profile, in microseconds).
  state.counters["box2d_us"] = 1000 * box2d / static_cast<double>(state.iterations());
  state.counters["awake"] = level.Awake();
  state.counters["bodies"] = static_cast<double>(world.BodyCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same world with the whole frame around it (no other components).
void BM_PhysicsFrame(benchmark::State& state) {
  Time::Reset();
  Level level(0);
  for (auto _ : state) level.Frame();
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// What the controllers ask each frame: a ground probe per walker and a ray each.
void BM_PhysicsQueries(benchmark::State& state) {
  Time::Reset();
  Level level(0);
  const uint32_t groundMask = Layers::GetMask({"Ground"});
  const uint32_t enemyMask = Layers::GetMask({"Enemy"});
  for (auto _ : state) {
    for (Rigidbody2D* rb : level.walkers) {
      Vec2 p = rb->position();
      benchmark::DoNotOptimize(Physics2D::OverlapCircle(p - Vec2{0, 0.6f}, 0.1f, groundMask));
      benchmark::DoNotOptimize(Physics2D::RaycastAll(p, {1, 0}, 3, enemyMask));
    }
  }
  state.SetItemsProcessed(state.iterations() * kWalkers * 2);
}
BENCHMARK(BM_PhysicsQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
