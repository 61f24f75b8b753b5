// Tiled maps: the loader refuses with an AssetError or the level plays a few frames.
#include "engine/assets/AssetError.h"
#include "engine/assets/TiledMap.h"
#include "engine/runtime/GameObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  const auto path = wg::fuzz::WriteScratch(data, size, "Fuzz.tmj");
  try {
    wg::fuzz::Play(wg::LoadTiledMap(path));
  } catch (const wg::AssetError&) {
  }
  return 0;
}
