#include "game/level/LevelScene.h"

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/ObjectJson.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TiledMap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Clone.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "game/level/MapBottom.h"

namespace wg {

namespace {

constexpr const char* kFrame = "scenes/Level Frame.json";
constexpr const char* kDefaultTheme = "grass";
constexpr const char* kFrameMusic = "music_level";  // the level frame's own

void BuildFrame(std::vector<std::unique_ptr<wg::GameObject>>& out) {
  auto path = wg::AssetPaths::Resolve(kFrame);
  if (!path) throw wg::AssetError(kFrame, "", "the level frame is missing");
  wg::BuildSceneObjects(*path, out);
}

// What the level frame needs to know of the map besides its objects.
struct MapLook {
  std::string theme = kDefaultTheme;
  float width = 0;  // world units (one per tile)
  // Camera tuning of this level, by MainCamera field name: SmoothTimeX, SmoothTimeY, LeftCamera.
  std::vector<std::pair<std::string, nlohmann::json>> camera;
};

bool IsCameraTuning(const std::string& name) {
  return name == "SmoothTimeX" || name == "SmoothTimeY" || name == "LeftCamera";
}

MapLook ReadMapLook(const std::filesystem::path& map) {
  MapLook look;
  const nlohmann::json j = wg::ReadJsonFile(map);
  // The map loader has checked these already; read defensively all the same.
  if (auto w = j.find("width"); w != j.end() && w->is_number_integer()) look.width = static_cast<float>(w->get<int>());
  if (auto p = j.find("properties"); p != j.end() && p->is_array())
    for (const auto& prop : *p) {
      if (!prop.is_object() || !prop.contains("name") || !prop["name"].is_string() || !prop.contains("value")) continue;
      const std::string name = prop["name"].get<std::string>();
      if (name == "theme" && prop["value"].is_string()) look.theme = prop["value"].get<std::string>();
      if (IsCameraTuning(name)) look.camera.emplace_back(name, prop["value"]);
    }
  return look;
}

float TileWidth(const wg::GameObject& tile) {
  const auto* sr = tile.GetComponent<wg::SpriteRenderer>();
  if (!sr) return 0;
  const float w = sr->size.x > 0 ? sr->size.x : sr->LocalSize().x;
  return w * std::abs(tile.transform().localScale.x);
}

// A background layer holds one tile; copies of it side by side cover the level from one
// tile before its left edge to one tile past its right edge.
void TileLayer(wg::GameObject& layer, float levelWidth) {
  wg::GameObject* tile = layer.Child(0);
  const float w = tile ? TileWidth(*tile) : 0;
  // Narrower tiles than this are a slip in the template; copies stop at a fixed count.
  constexpr float kMinTileWidth = 0.25f;
  constexpr int kMaxCopies = 4000;
  if (!(w >= kMinTileWidth) || !std::isfinite(w)) {
    if (tile) wg::LogWarning("background layer \"" + layer.name + "\": a tile narrower than 0.25 is not repeated");
    return;
  }
  const float y = tile->transform().localPosition.y;
  tile->transform().localPosition = {-w * 0.5f, y};
  // Neighbours overlap by a pixel or two so rounding never opens a seam between them.
  constexpr float kSeamOverlap = 0.03f;
  const float step = w - kSeamOverlap;
  int copies = 0;
  for (float x = w * 0.5f - kSeamOverlap; x < levelWidth + w && copies < kMaxCopies; x += step, ++copies) {
    wg::GameObject* copy = layer.AddChild(wg::CloneTree(*tile));
    copy->transform().localPosition = {x, y};
  }
}

std::string BackgroundTemplate(const std::string& theme) {
  const std::string name = "Backgrounds/" + theme;
  if (wg::AssetPaths::Resolve("templates/" + name + ".json")) return name;
  wg::LogWarning("no background for the theme \"" + theme + "\": using \"" + kDefaultTheme + "\"");
  return std::string("Backgrounds/") + kDefaultTheme;
}

void BuildBackground(const MapLook& look, std::vector<std::unique_ptr<wg::GameObject>>& out) {
  const wg::GameObject* t = wg::Templates::LoadOrThrow(BackgroundTemplate(look.theme));
  if (!t) return;
  auto bg = wg::CloneTree(*t);
  bg->name = "Background";
  for (const auto& layer : bg->Children())
    if (layer->CompareTag("BackGround")) TileLayer(*layer, look.width);
  out.push_back(std::move(bg));
}

// The level's own camera tuning on the frame's camera; a value of the wrong type is refused.
void TuneCamera(const MapLook& look, const std::filesystem::path& map, std::vector<std::unique_ptr<wg::GameObject>>& out) {
  for (auto& root : out) {
    wg::Component* cam = root->name == "Main Camera" ? root->GetComponentByName("MainCamera") : nullptr;
    if (!cam) continue;
    wg::FieldList fields;
    cam->Fields(fields);
    for (const auto& [name, value] : look.camera) {
      const wg::FieldRef* f = fields.Find(name);
      const bool ok = f && ((f->type == wg::FieldType::Float && value.is_number()) ||
                            (f->type == wg::FieldType::Bool && value.is_boolean()));
      if (!ok) throw wg::AssetError(map.string(), "/properties/" + name, "expected a number (or a bool for LeftCamera)");
      if (f->type == wg::FieldType::Float) *static_cast<float*>(f->ptr) = value.get<float>();
      else *static_cast<bool*>(f->ptr) = value.get<bool>();
    }
  }
}

// Each theme has its own music when the build made one ("music_temple"); grass keeps the
// frame's.
void ThemeMusic(const MapLook& look, std::vector<std::unique_ptr<wg::GameObject>>& out) {
  const std::string clip = "music_" + look.theme;
  if (look.theme == kDefaultTheme || !wg::AssetPaths::Resolve("sounds/" + clip + ".wav")) return;
  for (auto& root : out)
    if (root->name == "Main Audio")
      for (wg::AudioSource* source : root->GetComponents<wg::AudioSource>())
        if (source->GetClipName() == kFrameMusic) source->SetClip(clip);
}

// Enemies knocked off the ground where no pit catches them die on the map's floor.
void GuardMapBottom(std::vector<std::unique_ptr<wg::GameObject>>& out) {
  for (auto& root : out)
    if (root->name == "Limit Map")
      if (wg::GameObject* bottom = root->Find("Bottom"); bottom && !bottom->GetComponent<MapBottom>())
        bottom->AddComponent<MapBottom>();
}

bool BuildLevel(const std::string& name, std::vector<std::unique_ptr<wg::GameObject>>& out) {
  int n = LevelNumber(name);
  if (n <= 0) return false;
  auto map = wg::AssetPaths::Resolve("levels/Level" + std::to_string(n) + ".tmj");
  if (!map) return false;
  // The map first, so the level manager's creation call finds "Point (0)" and the walls.
  for (auto& o : wg::LoadTiledMap(*map)) out.push_back(std::move(o));
  GuardMapBottom(out);
  BuildFrame(out);
  const MapLook look = ReadMapLook(*map);
  TuneCamera(look, *map, out);
  BuildBackground(look, out);
  ThemeMusic(look, out);
  return true;
}

}  // namespace

int LevelNumber(const std::string& sceneName) {
  const std::string prefix = "Level";
  if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = sceneName.substr(prefix.size());
  if (digits.size() > 3 || digits[0] == '0') return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}

namespace {
// Once in each engine context: the scene manager's builders are the context's.
struct LevelBuilder {
  bool registered = false;
};
}  // namespace

void RegisterLevelScenes() {
  bool& done = wg::EngineContext::Current().Get<LevelBuilder>().registered;
  if (done) return;
  done = true;
  wg::SceneManager::AddBuilder(BuildLevel);
}

}  // namespace wg
