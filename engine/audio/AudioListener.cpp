/*
 * Keeps the master volume in the engine context and has the mixer rescale what is already playing;
 * later starts read it when they compute their own volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/MixerDevice.h"
#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {
struct Master {
  float volume = 1;
};
float& Volume() { return EngineContext::Current().Get<Master>().volume; }
}  // namespace

void AudioListener::SetMasterVolume(float volume) {
  Volume() = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silence
  MixerDevice::ApplyMasterVolume();
}

float AudioListener::MasterVolume() { return Volume(); }

}  // namespace wg
