#pragma once
#include <stdexcept>

#include "audio.hpp"
#include "sound_desc.hpp"

namespace soundgen {

struct MusicError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Renders the whole song as one seamless loop: note tails and echoes that run past the end
// wrap around into the start.
Audio RenderMusic(const MusicDesc& m, std::uint64_t seed);

}  // namespace soundgen
