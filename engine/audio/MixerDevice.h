#pragma once
// The sound device through SDL_mixer: one mixer channel per playing source. Internal to
// the audio module; sources go through AudioBackend.
//
// A long clip (music) streams from its file on the mixer's music stream instead of being
// decoded whole; only one can stream at a time, so a second long clip plays from memory.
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

  // Sample data above this many bytes streams.
  static constexpr uint32_t kStreamAboveBytes = 1u << 20;
  // The voice of the streamed clip.
  static constexpr int kStreamVoice = 1 << 20;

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
    uint32_t bytes = 0;     // length of the sound data handed to the channel (0: streamed)
    int volume = 0;         // 0..128
    bool streamed = false;
    bool looping = false;   // what the mixer was asked (streamed voices)
  };
  static ChannelInfo Info(int channel);
  // Bytes of one frame of device audio (all channels).
  static int FrameBytes();
  static int Frequency();
};

}  // namespace wg
