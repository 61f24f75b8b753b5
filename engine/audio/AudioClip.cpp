/*
 * Finds WAV files by clip name and shares one AudioClip per name through a cache in the engine
 * context. Loading stores the path and the WAV info; MixerDevice fills deviceData when it first
 * plays the clip from memory.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/assets/AssetPaths.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

// Null entries remember names that were missing, so each is warned about once.
struct Loaded {
  std::map<std::string, ClipRef, std::less<>> clips;
};
std::map<std::string, ClipRef, std::less<>>& Cache() { return EngineContext::Current().Get<Loaded>().clips; }

ClipRef Load(const std::string& name) {
  const std::string relative = "sounds/" + name + ".wav";
  auto path = AssetPaths::Resolve(relative);
  if (!path) {
    LogWarning("no sound clip \"" + name + "\" (" + relative + ")");
    return nullptr;
  }
  auto info = ReadWavInfo(*path);
  if (!info) {
    LogWarning("sound clip \"" + name + "\" is not a WAV file we can play: " + path->string());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->path = *path;
  clip->info = *info;
  return clip;
}

}  // namespace

ClipRef AudioClips::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // A failed load is stored as null too, so a name stays missing until Clear, even if its file
  // turns up later.
  return cache[name] = Load(name);
}

void AudioClips::Clear() { Cache().clear(); }

void AudioClips::ForgetDeviceData() {
  for (auto& [name, clip] : Cache()) {
    if (!clip) continue;
    clip->deviceData.reset();
    // Cleared so that a clip one device refused is tried again on the next.
    clip->deviceLoadFailed = false;
  }
}

}  // namespace wg
