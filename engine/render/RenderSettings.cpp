/*
 * Builds the renderer settings in layers: built-in defaults, then render.json, then the fonts
 * named by the environment. The result is kept in the engine context, filled by the first Get()
 * and replaced by Reload().
 */
#include "engine/render/RenderSettings.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

using json = nlohmann::json;

// An array shorter than three keeps the fallback, and a missing fourth value means full alpha; an
// element that is not a number throws, which makes Load drop the whole file.
Color ColorFrom(const json& v, Color fallback) {
  if (!v.is_array() || v.size() < 3) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

void Read(const json& j, RenderSettings& s) {
  if (j.contains("sortingLayers")) s.sortingLayers = j.at("sortingLayers").get<std::vector<std::string>>();
  if (j.contains("glowTint")) s.glowTint = ColorFrom(j.at("glowTint"), s.glowTint);
  s.glowScale = j.value("glowScale", s.glowScale);
  s.imageCacheMegabytes = j.value("imageCacheMegabytes", s.imageCacheMegabytes);
  s.fontRegular = j.value("fontRegular", s.fontRegular);
  s.fontBold = j.value("fontBold", s.fontBold);
}

// WG_FONT names the regular face; its bold face is WG_FONT_BOLD, or the same file.
void ApplyEnvironment(RenderSettings& s) {
  const char* regular = std::getenv("WG_FONT");
  const char* bold = std::getenv("WG_FONT_BOLD");
  if (regular && *regular) s.fontRegular = s.fontBold = regular;
  if (bold && *bold) s.fontBold = bold;
}

RenderSettings Load() {
  RenderSettings s;
  if (auto path = AssetPaths::Resolve("render.json")) {
    try {
      Read(ReadJsonFile(*path), s);
    } catch (const std::exception& e) {
      LogWarning(std::string("render.json: ") + e.what() + "; using the built-in settings");
      // Read may have filled some fields before it threw, so all go back to the defaults.
      s = RenderSettings{};
    }
  }
  // Comes after the reset, so fonts named by the environment hold even when the file is broken.
  ApplyEnvironment(s);
  return s;
}

struct Loaded {
  std::optional<RenderSettings> settings;
};
std::optional<RenderSettings>& Slot() { return EngineContext::Current().Get<Loaded>().settings; }

}  // namespace

const RenderSettings& RenderSettings::Get() {
  if (!Slot()) Slot() = Load();
  return *Slot();
}

void RenderSettings::Reload() { Slot() = Load(); }

}  // namespace wg
