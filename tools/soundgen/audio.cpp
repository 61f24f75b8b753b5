/*
 * Brings rendered samples to a chosen peak level and stores them as a WAV file. The two steps are
 * independent, but samples beyond full scale are clipped on writing, so levels need setting first.
 */
#include "audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "dsp.hpp"

namespace soundgen {

void Normalize(Audio& a, double peakDb) {
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::abs(s));
    // Near silence is left alone, since the division below would blow it up or divide by zero.
    if (peak <= 1e-9f) return;
    // Decibels of amplitude, hence 20: a peakDb of -6 gives a target of about 0.501.
    const double target = std::pow(10.0, peakDb / 20.0);
    const auto k = static_cast<float>(target / peak);
    for (float& s : a.samples) s *= k;
}

namespace {

void Put16(std::ofstream& o, std::uint16_t v) {
    char b[2] = {char(v & 0xff), char(v >> 8)};
    o.write(b, 2);
}

void Put32(std::ofstream& o, std::uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    o.write(b, 4);
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const Audio& a) {
    const auto rate = static_cast<std::uint32_t>(kSampleRate);
    const auto channels = static_cast<std::uint16_t>(a.channels);
    const auto dataBytes = static_cast<std::uint32_t>(a.samples.size() * 2);
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        o.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
        Put32(o, 36 + dataBytes);
        o.write("WAVEfmt ", 8);
        Put32(o, 16);
        Put16(o, 1);  // PCM
        Put16(o, channels);
        Put32(o, rate);
        Put32(o, rate * channels * 2);
        Put16(o, static_cast<std::uint16_t>(channels * 2));
        Put16(o, 16);
        o.write("data", 4);
        Put32(o, dataBytes);
        std::vector<char> pcm(a.samples.size() * 2);
        for (std::size_t i = 0; i < a.samples.size(); ++i) {
            // Clamping comes first because a larger value would not fit in 16 bits.
            long v = std::lround(std::clamp(a.samples[i], -1.0f, 1.0f) * 32767.0f);
            auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
            pcm[2 * i] = char(u & 0xff);
            pcm[2 * i + 1] = char(u >> 8);
        }
        o.write(pcm.data(), std::streamsize(pcm.size()));
        // A failed open leaves the stream bad through all the writes, so one test here also
        // catches that.
        if (!o) throw std::runtime_error(tmp.string() + ": cannot write");
    }
    // The block above has closed the stream by now, so the rename acts on a closed file.
    std::filesystem::rename(tmp, file);
}

}  // namespace soundgen
