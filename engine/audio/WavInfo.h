#pragma once
// What a WAV file holds, read from its header only: the silent backend needs clip lengths
// without decoding minutes of music.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace wg {

struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;       // bytes per frame (all channels)
  uint32_t dataBytes = 0;   // size of the sample data, clamped to what the file holds

  uint32_t Frames() const { return blockAlign > 0 ? dataBytes / static_cast<uint32_t>(blockAlign) : 0; }
  // Seconds of sound.
  float Length() const;
};

// RIFF/WAVE with a "fmt " and a "data" chunk (PCM, float or extensible); nullopt for
// anything else, a missing file included.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path);

}  // namespace wg
