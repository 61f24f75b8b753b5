#pragma once
#include <filesystem>
#include <vector>

namespace soundgen {

// Interleaved float samples at the fixed sample rate.
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / channels; }
};

// Scales so the highest peak sits at `peakDb` dBFS (silence stays silence).
void Normalize(Audio& a, double peakDb);

// 16-bit PCM RIFF/WAVE, written to a temporary name first so a reader never sees half a file.
void WriteWav(const std::filesystem::path& file, const Audio& a);

}  // namespace soundgen
