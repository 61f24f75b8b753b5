#include "engine/render/AtlasLoader.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/render/Atlas.h"

namespace wg {
namespace {

using json = nlohmann::json;

AtlasFrame ReadFrame(const json& j) {
  AtlasFrame f;
  f.name = j.at("filename").get<std::string>();
  const json& r = j.at("frame");
  f.x = r.at("x").get<int>();
  f.y = r.at("y").get<int>();
  f.w = r.at("w").get<int>();
  f.h = r.at("h").get<int>();
  f.durationMs = j.value("duration", 100);
  if (j.contains("pivot")) f.pivot = {j["pivot"].value("x", 0.5f), j["pivot"].value("y", 0.5f)};
  return f;
}

std::vector<AtlasTag> ReadTags(const json& meta) {
  std::vector<AtlasTag> tags;
  if (!meta.contains("frameTags")) return tags;
  for (const json& t : meta["frameTags"])
    tags.push_back({t.at("name").get<std::string>(), t.at("from").get<int>(), t.at("to").get<int>()});
  return tags;
}

}  // namespace

std::unique_ptr<Atlas> AtlasLoader::Load(const std::string& name, std::string& error) {
  auto path = AssetPaths::Resolve("art/" + name + ".json");
  if (!path) {
    error = "no file art/" + name + ".json";
    return nullptr;
  }
  try {
    json j = ReadJsonFile(*path);
    std::vector<AtlasFrame> frames;
    for (const json& f : j.at("frames")) frames.push_back(ReadFrame(f));
    const json& meta = j.at("meta");
    auto atlas = std::make_unique<Atlas>(name, std::move(frames), meta.value("ppu", 64.0f));
    atlas->SetTags(ReadTags(meta));
    // Only the file name counts: the image sits beside its json, never elsewhere.
    std::filesystem::path image = meta.value("image", name + ".png");
    atlas->SetImagePath((path->parent_path() / image.filename()).string());
    return atlas;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace wg
