// Level costs: one physics step of a populated level, and loading a large Tiled map.
// Targets: a step with 200 bodies (30 awake and moving) under 0.2 ms; a 400x40-tile map
// with 100 placed objects loaded into a scene under 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

void UseGameLayers() {
  AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
  PhysicsSettings::Load();
}

// A long flat ground chain, `bodies` capsules standing on it spread out, the first
// `moving` of them walking to and fro; the rest fall asleep.
struct Field {
  Scene scene;
  std::vector<Rigidbody2D*> movers;
  std::vector<Rigidbody2D*> all;

  Field(int bodies, int moving) {
    GameObject* ground = scene.CreateObject("Ground");
    ground->layer = Layers::NameToLayer("Ground");
    EdgeCollider2D::AddChain(*ground, {{0, 0}, {800, 0}, {800, -4}, {0, -4}}, true);
    for (int i = 0; i < bodies; ++i) {
      GameObject* go = scene.CreateObject("Enemy " + std::to_string(i));
      go->layer = Layers::NameToLayer("Enemy");
      go->transform().localPosition = {2.0f + 3.5f * i, 0.85f};
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(3);
      rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
      auto* c = go->AddComponent<CapsuleCollider2D>();
      c->SetSize({0.7f, 1.7f});
      all.push_back(rb);
      if (i < moving) movers.push_back(rb);
    }
    for (int i = 0; i < 180; ++i) Step(i);  // three seconds: the idle ones go to sleep
  }

  void Step(int frame) {
    const float v = (frame / 60) % 2 ? -3.0f : 3.0f;
    for (Rigidbody2D* rb : movers) rb->SetVelocity({v, rb->velocity().y});
    scene.Frame(Time::kFixedStep);
  }

  int Awake() const {
    int n = 0;
    for (Rigidbody2D* rb : all) n += rb->IsAwake();
    return n;
  }
};

void BM_PhysicsStep200Bodies30Moving(benchmark::State& state) {
  UseGameLayers();
  Time::Reset();
  Field field(200, 30);
  int frame = 180;
  for (auto _ : state) field.Step(frame++);
  state.counters["awake"] = field.Awake();
  state.counters["bodies"] = static_cast<double>(field.all.size());
}
BENCHMARK(BM_PhysicsStep200Bodies30Moving)->Unit(benchmark::kMicrosecond);

// --- a generated map --------------------------------------------------------------------

constexpr int kW = 400, kH = 40, kObjects = 100;

std::string MapText() {
  Random::InitState(11);
  std::vector<int> ground(kW * kH, 0), decor(kW * kH, 0);
  auto at = [](int x, int y) { return static_cast<size_t>(y * kW + x); };
  // Rolling ground 4 to 9 tiles deep with pits, and floating platforms.
  int depth = 6;
  for (int x = 0; x < kW; ++x) {
    if (x % 7 == 0) depth = std::max(4, std::min(9, depth + Random::Range(-1, 2)));
    const bool pit = x > 10 && x % 37 < 3;
    for (int y = kH - depth; y < kH && !pit; ++y) ground[at(x, y)] = 1;
    if (x % 13 < 4) ground[at(x, kH - depth - 5)] = 2;
    if (x % 5 == 0 && !pit) decor[at(x, kH - depth - 1)] = 3;
  }
  auto data = [](const std::vector<int>& v) {
    std::ostringstream s;
    for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i];
    return s.str();
  };
  std::ostringstream objects;
  for (int i = 0; i < kObjects; ++i) {
    objects << (i ? ",\n" : "") << R"({"id": )" << i + 1 << R"(, "name": "Prop )" << i
            << R"(", "type": "Bench/Prop", "x": )" << 64 * (4 * i + 2) << R"(, "y": 1280, "width": 64, "height": 64,
      "rotation": 0, "visible": true, "properties": [
        {"name": "BoxCollider2D.size", "type": "string", "value": "[0.9, 0.9]"},
        {"name": "SpriteRenderer.sortingOrder", "type": "int", "value": )"
            << i % 5 << "}]}";
  }
  std::ostringstream map;
  map << R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": )" << kW
      << R"(, "height": )" << kH << R"(, "tilewidth": 64, "tileheight": 64,
 "tilesets": [{"firstgid": 1, "name": "tiles", "tilecount": 3, "tiles": [
   {"id": 0, "properties": [{"name": "autotile", "type": "string", "value": "grass"}]},
   {"id": 1, "properties": [{"name": "autotile", "type": "string", "value": "grass_platform"}]},
   {"id": 2, "properties": [{"name": "frame", "type": "string", "value": "grass_bush/0"}]}]}],
 "layers": [
  {"id": 1, "name": "Decor", "type": "tilelayer", "width": )"
      << kW << R"(, "height": )" << kH << R"(, "visible": true, "data": [)" << data(decor) << R"(]},
  {"id": 2, "name": "Ground", "type": "tilelayer", "width": )"
      << kW << R"(, "height": )" << kH << R"(, "visible": true,
   "properties": [{"name": "collide", "type": "bool", "value": true}], "data": [)"
      << data(ground) << R"(]},
  {"id": 3, "name": "Props", "type": "objectgroup", "visible": true, "objects": [)"
      << objects.str() << "]}]}";
  return map.str();
}

// A temp folder with the map and its one template, removed at the end.
struct MapFolder {
  fs::path dir = fs::temp_directory_path() / ("wg-level-bench-" + std::to_string(getpid()));
  fs::path map = dir / "levels" / "Big.tmj";
  MapFolder() {
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "templates" / "Bench");
    std::ofstream(map) << MapText();
    std::ofstream(dir / "templates" / "Bench" / "Prop.json") << R"({"name": "Prop", "components": [
      {"type": "SpriteRenderer", "atlas": "tiles", "frame": "grass_rock_big/0", "sortingLayer": "Props"},
      {"type": "Rigidbody2D", "bodyType": "Static"},
      {"type": "BoxCollider2D", "size": [1, 1]}]})";
  }
  ~MapFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Parse and build the objects only.
void BM_ReadMap400x40With100Objects(benchmark::State& state) {
  UseGameLayers();
  MapFolder folder;
  AssetPaths::SetRoots(folder.dir, folder.dir / "none");
  Templates::Clear();
  size_t roots = 0;
  for (auto _ : state) {
    auto built = LoadTiledMap(folder.map);
    roots += built.size();
    benchmark::DoNotOptimize(built);
  }
  benchmark::DoNotOptimize(roots);
  Templates::Clear();
  state.SetLabel(std::to_string(fs::file_size(folder.map) / 1024) + " KiB map");
}
BENCHMARK(BM_ReadMap400x40With100Objects)->Unit(benchmark::kMillisecond);

// What a level load does with the map: build it, add it to a scene, wake every component
// (ground chains and bodies are made here), and run the first frame.
void BM_LoadMap400x40With100ObjectsIntoAScene(benchmark::State& state) {
  UseGameLayers();
  MapFolder folder;
  AssetPaths::SetRoots(folder.dir, folder.dir / "none");
  Templates::Clear();
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>();
    for (auto& root : LoadTiledMap(folder.map)) scene->AddRoot(std::move(root), false);
    scene->ActivateAll();
    scene->Frame(Time::kFixedStep);
    state.PauseTiming();  // tearing the scene down is not part of the load
    scene.reset();
    state.ResumeTiming();
  }
  Templates::Clear();
}
BENCHMARK(BM_LoadMap400x40With100ObjectsIntoAScene)->Unit(benchmark::kMillisecond);

}  // namespace
