// Animation controllers: refused with an AssetError or built.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  try {
    wg::AnimatorController::Parse(wg::fuzz::Text(data, size), "anim/fuzz.json");
  } catch (const wg::AssetError&) {
  }
  return 0;
}
