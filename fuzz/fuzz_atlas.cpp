// Sprite atlases: refused with an AssetError or built, frames and tags in range.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectJson.h"
#include "engine/render/Atlas.h"
#include "engine/render/AtlasLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  try {
    const nlohmann::json j = wg::ParseJsonText(wg::fuzz::Text(data, size), "art/fuzz.json");
    auto atlas = wg::AtlasLoader::Parse("fuzz", j, "art/fuzz.json");
    // `to` is the last frame itself, not one past it: with 4 frames, 0..3 passes and 0..4 traps.
    // In an atlas without frames any tag traps.
    for (const wg::AtlasTag& t : atlas->Tags())
      if (t.from < 0 || t.to < t.from || static_cast<size_t>(t.to) >= atlas->Frames().size()) __builtin_trap();
  } catch (const wg::AssetError&) {
  }
  // Refused and accepted inputs both end here, since a refusal is a normal result.
  return 0;
}
