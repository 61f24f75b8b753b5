/*
 * Picks between the mixer device and silence, and gives callers one clock, one voice interface and
 * one event log for both. The mode is not stored here: IsSilent asks MixerDevice whether it is
 * open, while the silent clock and the log live in the current engine context. In silence time
 * moves just when AdvanceSilentClock is called, and StartVoice gives -1.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/MixerDevice.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

struct State {
  double silentClock = 0;
  std::vector<AudioEvent> log;
};

State& S() { return EngineContext::Current().Get<State>(); }

}  // namespace

bool AudioBackend::Init(bool headless) {
  if (headless) {
    LogInfo("audio: silent (headless)");
    return false;
  }
  std::string driver, why;
  if (!MixerDevice::Open(driver, why)) {
    LogInfo("audio: no sound device (" + why + "), running silent");
    return false;
  }
  if (!why.empty()) LogInfo("audio: no sound device (" + why + "), mixing to the \"" + driver + "\" driver");
  else LogInfo("audio: SDL_mixer on the \"" + driver + "\" driver");
  return true;
}

void AudioBackend::Shutdown() { MixerDevice::Close(); }

bool AudioBackend::IsSilent() { return !MixerDevice::IsOpen(); }

double AudioBackend::Now() { return IsSilent() ? S().silentClock : MixerDevice::Now(); }

void AudioBackend::AdvanceSilentClock(float seconds) {
  if (seconds > 0) S().silentClock += seconds;
}

const std::vector<AudioEvent>& AudioBackend::Log() { return S().log; }

void AudioBackend::ClearLog() { S().log.clear(); }

void AudioBackend::Record(AudioEvent e) {
  auto& log = S().log;
  // Drops the oldest half in one go, so the shift is paid once per 2048 records and not on each
  // one. At 4096 entries 2048 stay, and the push makes 2049.
  if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + static_cast<long>(kLogLimit / 2));
  log.push_back(std::move(e));
}

int AudioBackend::StartVoice(const AudioClip& clip, float offset, bool loop, float gain) {
  return IsSilent() ? -1 : MixerDevice::Start(clip, offset, loop, gain);
}

void AudioBackend::StopVoice(int voice) { MixerDevice::Halt(voice); }

void AudioBackend::SetVoiceGain(int voice, float gain) { MixerDevice::SetGain(voice, gain); }

void AudioBackend::ExpireVoice(int voice, float seconds) { MixerDevice::Expire(voice, seconds); }

}  // namespace wg
