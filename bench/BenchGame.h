#pragma once
// What a benchmark does before it loads a level as the game would: the real assets, an
// in-memory profile, a fresh run, the game's components registered, clock, dice and keys reset.
#include <cstdint>

#include "engine/assets/AssetPaths.h"
#include "engine/input/Input.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Library.h"

namespace bench {

inline void PrepareGame(uint64_t seed) {
  wg::AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
  wg::PreferenceStore::Instance().OpenInMemory();
  wg::Library::ResetRunState();
  wg::SetUpGame();
  wg::Time::Reset();
  wg::Random::InitState(seed);
  wg::Input::Reset();
}

}  // namespace bench
