// Templates and scenes: an object tree is refused with an AssetError or plays a few frames.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/GameObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  try {
    const nlohmann::json j = wg::ParseJsonText(wg::fuzz::Text(data, size), "fuzz.json");
    wg::JsonContext ctx;
    ctx.file = "fuzz.json";
    std::vector<std::unique_ptr<wg::GameObject>> roots;
    if (j.is_object() && j.contains("objects")) {  // a scene file
      const auto path = wg::fuzz::WriteScratch(data, size, "fuzz.json");
      wg::BuildSceneObjects(path, roots);
    } else {
      roots.push_back(wg::BuildObject(j, ctx, ""));
      wg::ResolveReferences(ctx, {roots.back().get()}, false);
    }
    wg::fuzz::Play(std::move(roots));
  } catch (const wg::AssetError&) {
  }
  return 0;
}
