#pragma once
#include "audio.hpp"
#include "sound_desc.hpp"

namespace soundgen {

// Mono render of a one-shot or loop. A loop's last sample runs straight into its first.
Audio RenderEffect(const EffectDesc& e);

}  // namespace soundgen
