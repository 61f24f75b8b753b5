/*
 * Assembles the whole clip in memory, a 44-byte header and then the samples, low byte first, and
 * writes it in one go.
 */
#include "support/WavFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace wg::test {

void WriteWavClip(const std::filesystem::path& path, double seconds, bool tone, int rate) {
  const auto r = static_cast<uint32_t>(rate);
  const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::vector<uint8_t> b;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + frames * 2, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(r, 4), put(r * 2, 4), put(2, 2), put(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(frames * 2, 4);
  // The sign flips every 50 frames, so a period is 100 frames: 441 Hz at the default rate. The
  // cast to uint16_t gives -2000 its 16-bit two's complement form.
  for (uint32_t i = 0; i < frames; ++i) put(!tone ? 0u : (i / 50) % 2 ? 2000u : uint32_t(uint16_t(-2000)), 2);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace wg::test
