#pragma once
// The run's tallies and shared values that `Library` shows as its statics: one record in
// each engine context, so a run, and each test, starts from a fresh one.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace wg {

class GameObject;

struct RunRecord {
  static constexpr int kTotallevel = 32;

  bool IsPause = false;
  wg::Vec2 Point{};
  std::vector<wg::Handle<wg::GameObject>> Wishgem;
  int Totalkill = 0;
  int TotalCoins = 0;
  int Totallevel = kTotallevel;
  int rgbc = 0;
  // The effect volume, taken from the saved SoundFx the first time Library is used.
  bool started = false;
  float soundFxVolume = 1.0f;
};

}  // namespace wg
