#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/MixerDevice.h"

namespace wg {
namespace {
float g_master = 1;
}

void AudioListener::SetMasterVolume(float volume) {
  g_master = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silence
  MixerDevice::ApplyMasterVolume();
}

float AudioListener::MasterVolume() { return g_master; }

}  // namespace wg
