#pragma once
// The sound device through SDL_mixer: one mixer channel per playing source. Internal to
// the audio module; sources go through AudioBackend.
#include <cstdint>
#include <string>

namespace wg {

class AudioClip;

class MixerDevice {
 public:
  // Opens the default driver, then SDL's dummy driver (a machine with no sound card).
  // `driver` names the one in use; `why` says what failed (the default driver, when the
  // dummy one took over).
  static bool Open(std::string& driver, std::string& why);
  static void Close();
  static bool IsOpen();

  // Starts `clip` at `offset` seconds; returns the channel, or -1 when it cannot play.
  // A looping start past 0 keeps looping over the whole clip.
  static int Start(const AudioClip& clip, float offset, bool loop, float gain);
  static void Halt(int channel);
  // Gain of the source (volume, mute); the master volume is applied on top.
  static void SetGain(int channel, float gain);
  // Lets a looping channel run `seconds` more, then stop (the loop flag was cleared).
  static void Expire(int channel, float seconds);
  static void ApplyMasterVolume();
  // Milliseconds-based clock of the device, in seconds.
  static double Now();

  // What a channel is doing, for tests of the device path.
  struct ChannelInfo {
    bool used = false;
    bool playing = false;   // as the mixer sees it
    uint32_t bytes = 0;     // length of the sound data handed to the channel
    int volume = 0;         // 0..128
  };
  static ChannelInfo Info(int channel);
  // Bytes of one frame of device audio (all channels).
  static int FrameBytes();
  static int Frequency();
};

}  // namespace wg
