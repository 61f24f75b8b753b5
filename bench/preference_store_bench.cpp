// What the profile costs a frame: the sound bank reads a volume on every play, and a slider
// drag or the free-coins countdown writes the whole file with two fsyncs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/services/PreferenceStore.h"

namespace {

// A profile of the size a player reaches: settings, 32 levels of stars, 8 heroes.
void FillLikeAPlayer(wg::PreferenceStore& s) {
  s.SetFloat("Music", 0.75f);
  s.SetFloat("SoundFx", 1.0f);
  s.SetInt("Coins", 12345);
  s.SetString("CurrentLevel", "Level20");
  s.SetString("CurrentCharacter", "Asc Kairo");
  for (int i = 1; i <= 32; ++i) s.SetInt("Level" + std::to_string(i), i % 4);
  for (const char* hero : {"Asc Kairo", "Rysen", "Tobin", "Reltar", "Harrow", "Zephon", "Miraxo", "Kairo"}) {
    s.SetInt(std::string("Level") + hero, 3);
    s.SetInt(std::string("Active") + hero, 1);
  }
}

void BM_GetFloat(benchmark::State& state) {
  wg::PreferenceStore s;
  s.OpenInMemory();
  FillLikeAPlayer(s);
  const std::string key = "SoundFx";
  for (auto _ : state) benchmark::DoNotOptimize(s.GetFloat(key, 1.0f));
}
BENCHMARK(BM_GetFloat);

void BM_SetFloatWritesTheFile(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "wg_bench_prefs_XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  wg::PreferenceStore s;
  s.Open(tmpl);
  FillLikeAPlayer(s);
  float v = 0;
  for (auto _ : state) {
    v = v > 0.99f ? 0 : v + 0.01f;  // a new value each time, as during a slider drag
    s.SetFloat("Music", v);
  }
  s.OpenInMemory();
  std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_SetFloatWritesTheFile)->Unit(benchmark::kMicrosecond);

}  // namespace
