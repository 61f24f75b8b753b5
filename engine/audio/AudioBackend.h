#pragma once
// Where sound goes: the SDL_mixer device, or nowhere (silent). Both keep the same time
// line, so what plays, where and for how long is the same with and without a sound card.
//
// Silent is the default: tests, headless runs and machines without a device. Its clock is
// the unscaled frame time (the audio system advances it at the end of each frame), so a
// 0.5 s clip started on frame 0 plays frames 0 to 29. The device's clock is SDL's tick
// count. Choose the mode before anything plays.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace wg {

class AudioClip;

class AudioBackend {
 public:
  // Headless: silent. Otherwise the device, falling back to SDL's dummy driver and then
  // to silent; one info line says what was chosen. Returns true when a device is open.
  static bool Init(bool headless);
  static void Shutdown();
  static bool IsSilent();

  // Seconds on the playback clock.
  static double Now();
  // Silent clock only: the audio system moves it on by each frame's unscaled time.
  static void AdvanceSilentClock(float seconds);

  // Record of plays and stops, oldest first; it keeps the latest kLogLimit entries.
  static const std::vector<AudioEvent>& Log();
  static void ClearLog();
  static void Record(AudioEvent e);
  static constexpr size_t kLogLimit = 4096;

  // Voices: a device channel, or -1 when silent or the device refused.
  static int StartVoice(const AudioClip& clip, float offset, bool loop, float gain);
  static void StopVoice(int voice);
  static void SetVoiceGain(int voice, float gain);
  // Ends a looping voice after `seconds` (its loop flag was cleared).
  static void ExpireVoice(int voice, float seconds);
};

}  // namespace wg
