#pragma once
// Small WAV files for audio tests: the silent backend only reads their length, the mixer
// plays a quiet square wave.
#include <filesystem>

namespace wg::test {

// A mono 16-bit clip of `seconds` at `rate` Hz; `tone` fills it with a quiet square wave
// instead of silence.
void WriteWavClip(const std::filesystem::path& path, double seconds, bool tone = false, int rate = 44100);

}  // namespace wg::test
