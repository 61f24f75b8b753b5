// Runtime costs: frame updates, template copies, resuming waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/runtime/Clone.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;

namespace {

// Holds a vector and a string beside its two floats, so copying a template that carries it
// involves more than plain numbers.
class Ticker : public Component {
  WG_COMPONENT(Ticker)
 public:
  float Value = 0, Speed = 1;
  std::vector<float> Table{1, 2, 3, 4, 5};
  std::string Name = "tick";
  void Fields(FieldList& f) override {
    f("Value", Value);
    f("Speed", Speed);
    f("Table", Table);
    f("Name", Name);
  }
  void Update() override { Value += Speed * Time::DeltaTime(); }
  // Never returns: each resume adds 1 and suspends again, so a started sequence is still waiting
  // in every measured frame.
  Sequence EveryFrame() {
    for (;;) {
      Value += 1;
      co_await NextFrame();
    }
  }
};
WG_REGISTER_COMPONENT(Ticker);

void BM_FrameUpdate10kComponents(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = scene.CreateObject("O" + std::to_string(i));
    for (int k = 0; k < 10; ++k) go->AddComponent<Ticker>();
  }
  // One untimed frame keeps first-frame work out of the measurement.
  scene.Frame(Time::kFixedStep);
  for (auto _ : state) scene.Frame(Time::kFixedStep);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameUpdate10kComponents)->Unit(benchmark::kMillisecond);

void BM_Copy30ObjectTemplate(benchmark::State& state) {
  auto root = std::make_unique<GameObject>("Hero");
  std::vector<GameObject*> all{root.get()};
  // Part i hangs under object i / 3, which already exists because i / 3 < i. Parts 1 and 2 go
  // under the root and part 29 under part 9, giving a tree four levels deep below the root.
  for (int i = 1; i < 30; ++i)
    all.push_back(all[static_cast<size_t>(i / 3)]->AddChild(std::make_unique<GameObject>("Part" + std::to_string(i))));
  for (int k = 0; k < 10; ++k) all[static_cast<size_t>(k * 3)]->AddComponent<Ticker>();
  Scene scene;
  for (auto _ : state) {
    GameObject* copy = scene.Instantiate(*root);
    benchmark::DoNotOptimize(copy);
    // Clearing is untimed, and without it the copies would pile up from one iteration to the next.
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Copy30ObjectTemplate)->Unit(benchmark::kMicrosecond);

// A frame in which 10,000 sequences wake up and wait again (the frame itself is ~free).
void BM_Resume10kWaitingSequences(benchmark::State& state) {
  Scene scene;
  auto* t = scene.CreateObject("T")->AddComponent<Ticker>();
  // One component owns all the sequences, so its single Update adds almost nothing to the resume
  // cost.
  for (int i = 0; i < 10000; ++i) t->StartSequence(t->EveryFrame());
  scene.Frame(Time::kFixedStep);
  for (auto _ : state) scene.Frame(Time::kFixedStep);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kWaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
