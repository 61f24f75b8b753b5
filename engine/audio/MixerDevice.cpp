/*
 * Turns start, halt, gain and expiry calls into SDL_mixer calls and keeps, per engine context, a
 * record of what each channel holds. A clip larger than kStreamAboveBytes takes the single music
 * stream if it is free; otherwise a clip plays as a chunk that is loaded once and kept on the
 * clip. An index in the channels vector is also the SDL_mixer channel number. An entry stays used
 * after its sound runs out, so whoever got a voice from Start must halt it to free the slot. Gains
 * are stored without the master volume, so that it can be applied again later.
 */
#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 16;

struct Channel {
  bool used = false;
  Mix_Chunk* own = nullptr;  // a slice or a rotated copy made for an offset start
  Mix_Chunk* playing = nullptr;
  float gain = 0;
};

// The one clip on SDL_mixer's music stream.
struct Stream {
  Mix_Music* music = nullptr;
  float gain = 0;
  bool loop = false;
  float length = 0;
};

struct Device {
  bool open = false;
  Stream stream;
  int frequency = 0;
  int frameBytes = 0;
  std::vector<Channel> channels;
  bool warnedPlay = false;
};

Device& D() { return EngineContext::Current().Get<Device>(); }

bool TryOpen(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    why = Mix_GetError();
    // Undoes the init above, so a failed attempt leaves the audio subsystem's count as it was
    // before the next try.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int MixVolume(float gain) {
  // Gain 0.5 under master volume 0.5 gives 0.25 * 128 = 32. The master volume is baked into the
  // result, which is why ApplyMasterVolume has to recompute it.
  const float v = gain * AudioListener::MasterVolume() * MIX_MAX_VOLUME;
  return std::clamp(static_cast<int>(std::lround(v)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* ChunkOf(const AudioClip& clip) {
  if (clip.deviceData) return static_cast<Mix_Chunk*>(clip.deviceData.get());
  if (clip.deviceLoadFailed) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV(clip.path.string().c_str());
  if (!c) {
    // Stops later plays from loading and warning again until ForgetDeviceData clears the flag.
    clip.deviceLoadFailed = true;
    LogWarning("the sound device cannot load " + clip.path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  clip.deviceData = std::shared_ptr<void>(c, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
  return c;
}

// The data from frame `from` on; looping sounds continue with the start, so the loop
// still covers the whole clip.
Mix_Chunk* ChunkFrom(Mix_Chunk* base, uint32_t offsetBytes, bool loop) {
  const uint32_t tail = base->alen - offsetBytes;
  // This slice points into the base chunk's samples, so the base must outlive it; freeing the
  // slice leaves those samples alone.
  if (!loop) return Mix_QuickLoad_RAW(base->abuf + offsetBytes, tail);
  auto* copy = static_cast<Uint8*>(SDL_malloc(base->alen));
  if (!copy) return nullptr;
  std::memcpy(copy, base->abuf + offsetBytes, tail);
  // With 100 bytes and an offset of 30, the copy holds bytes 30 to 99 and then 0 to 29. The caller
  // keeps the offset below the length.
  std::memcpy(copy + tail, base->abuf, offsetBytes);
  Mix_Chunk* c = Mix_QuickLoad_RAW(copy, base->alen);
  if (!c) {
    SDL_free(copy);
    return nullptr;
  }
  c->allocated = 1;  // Mix_FreeChunk frees the copy too
  return c;
}

bool Streams(const AudioClip& clip) {
  // While one long clip holds the stream, even if it has run out but was not halted, a second one
  // plays from memory.
  return clip.info.dataBytes > MixerDevice::kStreamAboveBytes && !D().stream.music;
}

void HaltStream() {
  Stream& s = D().stream;
  if (!s.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(s.music);
  // An empty music pointer marks the stream as free for the next long clip.
  s = Stream{};
}

// Plays the stream once (1) or for ever (-1) from `offset` seconds.
bool PlayStream(float offset) {
  Stream& s = D().stream;
  if (Mix_PlayMusic(s.music, s.loop ? -1 : 1) != 0) return false;
  // The seek acts on music that is already playing, so it follows the start. When it fails the
  // music may be running, and callers must then halt the stream.
  return offset <= 0 || Mix_SetMusicPosition(offset) == 0;
}

int StartStream(const AudioClip& clip, float offset, bool loop, float gain) {
  Stream& s = D().stream;
  s.music = Mix_LoadMUS(clip.path.string().c_str());
  if (!s.music) {
    LogWarning("cannot stream " + clip.path.string() + " (" + Mix_GetError() + "); it plays from memory");
    return -1;
  }
  s.gain = gain, s.loop = loop, s.length = clip.Length();
  Mix_VolumeMusic(MixVolume(gain));
  if (!PlayStream(offset < s.length ? offset : 0)) {
    LogWarning("cannot stream " + clip.path.string() + " (" + Mix_GetError() + "); it plays from memory");
    HaltStream();
    return -1;
  }
  return MixerDevice::kStreamVoice;
}

int FreeChannel() {
  auto& chans = D().channels;
  for (size_t i = 0; i < chans.size(); ++i)
    if (!chans[i].used) return static_cast<int>(i);
  // Doubles when full, 16 to 32 to 64, and SDL_mixer and the vector must grow to the same size.
  // The first new index is the free channel.
  const size_t n = std::max<size_t>(kFirstChannels, chans.size() * 2);
  Mix_AllocateChannels(static_cast<int>(n));
  const int first = static_cast<int>(chans.size());
  chans.resize(n);
  return first;
}

bool Valid(int channel) {
  // Turns away -1 and channels already halted, so a second Halt does nothing unless the channel
  // was given out again.
  return D().open && channel >= 0 && channel < static_cast<int>(D().channels.size()) &&
         D().channels[static_cast<size_t>(channel)].used;
}

}  // namespace

bool MixerDevice::Open(std::string& driver, std::string& why) {
  Device& d = D();
  if (d.open) return true;
  // The first failure stays in why even if the dummy driver then opens, which is how Init can tell
  // a fallback from a real device.
  if (!TryOpen(why)) {
    // No sound card: SDL's dummy driver keeps the mixer (and its timing) running.
    std::string dummyWhy;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!TryOpen(dummyWhy)) {
      why += "; dummy driver: " + dummyWhy;
      return false;
    }
  }
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&d.frequency, &format, &channels);
  // Two channels of 16-bit samples make 4 bytes per frame.
  d.frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  d.open = true;
  d.channels.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), Channel{});
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name ? name : "?";
  return true;
}

void MixerDevice::Close() {
  Device& d = D();
  if (!d.open) return;
  // The order matters: channels and the stream stop before the clips' chunks are dropped, since
  // slices point into them, and the chunks go before the mixer closes.
  for (size_t i = 0; i < d.channels.size(); ++i)
    if (d.channels[i].used) Halt(static_cast<int>(i));
  HaltStream();
  AudioClips::ForgetDeviceData();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d = Device{};
}

bool MixerDevice::IsOpen() { return D().open; }

int MixerDevice::Start(const AudioClip& clip, float offset, bool loop, float gain) {
  Device& d = D();
  if (!d.open) return -1;
  // A stream that cannot start (an odd file) falls back to memory.
  if (Streams(clip))
    if (int voice = StartStream(clip, offset, loop, gain); voice >= 0) return voice;
  Mix_Chunk* base = ChunkOf(clip);
  if (!base || d.frameBytes <= 0) return -1;
  const uint32_t frames = base->alen / static_cast<uint32_t>(d.frameBytes);
  // At 44100 Hz an offset of 0.5 s is frame 22050, or byte 88200 with 4-byte frames. Cutting at
  // whole frames keeps left and right in step. A negative offset becomes 0, and one past the end
  // plays from the start.
  const auto startFrame = static_cast<uint32_t>(std::max(0.0, double(offset) * d.frequency));
  Mix_Chunk* own = nullptr;
  if (startFrame > 0 && startFrame < frames) {
    own = ChunkFrom(base, startFrame * static_cast<uint32_t>(d.frameBytes), loop);
    if (!own) return -1;
  }
  Mix_Chunk* chunk = own ? own : base;
  const int ch = FreeChannel();
  Mix_Volume(ch, MixVolume(gain));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    if (!d.warnedPlay) LogWarning(std::string("the sound device cannot play: ") + Mix_GetError());
    d.warnedPlay = true;
    // No channel entry has taken the private chunk yet, so it is freed here; after a successful
    // start Halt frees it.
    if (own) Mix_FreeChunk(own);
    return -1;
  }
  d.channels[static_cast<size_t>(ch)] = Channel{true, own, chunk, gain};
  return ch;
}

void MixerDevice::Halt(int channel) {
  if (channel == kStreamVoice) return HaltStream();
  if (!Valid(channel)) return;
  Channel& c = D().channels[static_cast<size_t>(channel)];
  // Halted before its chunk is freed, so the mixer is no longer reading those samples.
  Mix_HaltChannel(channel);
  if (c.own) Mix_FreeChunk(c.own);
  c = Channel{};
}

void MixerDevice::SetGain(int channel, float gain) {
  if (channel == kStreamVoice && D().stream.music) {
    D().stream.gain = gain;
    Mix_VolumeMusic(MixVolume(gain));
  }
  if (!Valid(channel)) return;
  D().channels[static_cast<size_t>(channel)].gain = gain;
  Mix_Volume(channel, MixVolume(gain));
}

void MixerDevice::Expire(int channel, float seconds) {
  Stream& s = D().stream;
  if (channel == kStreamVoice && s.music) {
    // The stream has no timer of its own: it plays the rest of the clip once.
    s.loop = false;
    // A 180 s clip with 30 s left starts again at 150.
    if (!PlayStream(s.length - seconds)) HaltStream();
    return;
  }
  if (!Valid(channel)) return;
  // At least 1 ms, because an expiry of 0 would set no timer and leave the loop running.
  Mix_ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(seconds * 1000.0f))));
}

void MixerDevice::ApplyMasterVolume() {
  Device& d = D();
  if (!d.open) return;
  for (size_t i = 0; i < d.channels.size(); ++i)
    if (d.channels[i].used) Mix_Volume(static_cast<int>(i), MixVolume(d.channels[i].gain));
  if (d.stream.music) Mix_VolumeMusic(MixVolume(d.stream.gain));
}

double MixerDevice::Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

MixerDevice::ChannelInfo MixerDevice::Info(int channel) {
  const Stream& s = D().stream;
  if (channel == kStreamVoice)
    return s.music ? ChannelInfo{true, Mix_PlayingMusic() != 0, 0, Mix_VolumeMusic(-1), true, s.loop} : ChannelInfo{};
  if (!Valid(channel)) return {};
  const Channel& c = D().channels[static_cast<size_t>(channel)];
  // A volume of -1 asks for the current value without changing it.
  return {true, Mix_Playing(channel) != 0, c.playing ? c.playing->alen : 0u, Mix_Volume(channel, -1)};
}

int MixerDevice::FrameBytes() { return D().frameBytes; }
int MixerDevice::Frequency() { return D().frequency; }

}  // namespace wg
