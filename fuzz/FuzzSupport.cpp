/*
 * Prepares the game once per process, hands raw input bytes to loaders as a text view or a scratch
 * file, and plays the objects they return. Init comes first, since it sets the asset roots and
 * reads the game's data.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetPaths.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameSetup.h"

namespace wg::fuzz {
namespace {
constexpr int kFrames = 3;
constexpr float kFrameTime = 1.0f / 60.0f;
}  // namespace

void Init(bool quiet) {
  AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
  static bool done = false;
  if (done) return;
  done = true;
  // Goes in before SetUpGame, so that what the set-up logs is dropped too.
  if (quiet) SetLogSink([](LogLevel, const std::string&) {});
  PreferenceStore::Instance().OpenInMemory();
  SetUpGame();
}

// A view, not a copy: it is valid only while `data` is.
std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

std::filesystem::path WriteScratch(const uint8_t* data, size_t size, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wg-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / name;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a loader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void Play(std::vector<std::unique_ptr<GameObject>> roots) {
  Random::InitState(1);
  Time::Reset();
  Scene scene;
  for (auto& r : roots) scene.AddRoot(std::move(r), false);
  scene.ActivateAll();
  for (int i = 0; i < kFrames; ++i) scene.Frame(kFrameTime);
}

}  // namespace wg::fuzz
