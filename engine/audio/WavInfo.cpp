/*
 * Walks the chunks of a RIFF/WAVE file by seeking from header to header, so no samples are read.
 * ReadWavInfo checks the signature and the file size, hands the format chunk to ReadFmt and
 * returns at the first data chunk. Length then works from the frame size and rate found there.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace wg {
namespace {

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
// Beyond these a header is damaged, not exotic; and a clip is decoded whole into memory.
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000, kMaxRate = 384000;
constexpr uint64_t kMaxFileBytes = 256u << 20;

// Builds the value byte by byte, so neither the host's byte order nor alignment matters.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads just the 16 bytes that the accepted formats share; the caller's seek skips any extension.
// `info` is written only once every check has passed.
bool ReadFmt(std::ifstream& in, uint32_t size, WavInfo& info) {
  std::array<unsigned char, 16> f{};
  if (size < f.size() || !in.read(reinterpret_cast<char*>(f.data()), f.size())) return false;
  const uint16_t format = Le16(&f[0]);
  if (format != kPcm && format != kFloat && format != kExtensible) return false;
  const uint16_t channels = Le16(&f[2]), blockAlign = Le16(&f[12]), bits = Le16(&f[14]);
  const uint32_t rate = Le32(&f[4]);
  if (channels == 0 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate) return false;
  // Whole-byte samples only, with frames packed tight: 16-bit stereo must give 2 * (16 / 8) = 4.
  if (bits == 0 || bits % 8 != 0 || bits > 64 || blockAlign != channels * (bits / 8)) return false;
  info.channels = channels;
  info.sampleRate = static_cast<int>(rate);
  info.blockAlign = blockAlign;
  info.bitsPerSample = bits;
  return true;
}

}  // namespace

// 176400 bytes in 4-byte frames are 44100 frames, so one second at 44100 Hz.
float WavInfo::Length() const {
  return sampleRate > 0 ? static_cast<float>(double(Frames()) / sampleRate) : 0.0f;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
  if (std::memcmp(&riff[0], "RIFF", 4) != 0 || std::memcmp(&riff[8], "WAVE", 4) != 0) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<uint64_t>(in.tellg());
  if (fileSize > kMaxFileBytes) return std::nullopt;
  in.seekg(12);
  WavInfo info;
  bool haveFmt = false;
  std::array<unsigned char, 8> head{};
  while (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    const uint32_t size = Le32(&head[4]);
    const auto body = static_cast<uint64_t>(in.tellg());
    if (std::memcmp(&head[0], "fmt ", 4) == 0) {
      if (!ReadFmt(in, size, info)) return std::nullopt;
      haveFmt = true;
    } else if (std::memcmp(&head[0], "data", 4) == 0) {
      // Without the format there is no frame size to turn bytes into frames.
      if (!haveFmt) return std::nullopt;
      // Streaming writers leave the size at its maximum: trust the file instead.
      info.dataBytes = static_cast<uint32_t>(std::min<uint64_t>(size, fileSize - body));
      return info;
    }
    in.clear();
    // Chunks are padded to an even length, so a size of 5 moves on by 6. A seek beyond the end
    // makes the next header read fail, which ends the loop.
    in.seekg(static_cast<std::streamoff>(body + size + (size & 1)));
  }
  return std::nullopt;
}

}  // namespace wg
