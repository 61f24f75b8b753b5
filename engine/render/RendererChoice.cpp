/*
 * Decides between the accelerated and the software renderer by comparing lower-cased names:
 * WantedRenderer settles the wish, and KeepAccelerated tests it against the driver's name.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace wg {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower needs a value in unsigned char range; a negative char would be undefined
  // behaviour.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<RendererKind> ParseRendererKind(std::string_view text) {
  const std::string t = Lower(text);
  if (t == "auto") return RendererKind::Auto;
  if (t == "accelerated" || t == "gpu") return RendererKind::Accelerated;
  if (t == "software") return RendererKind::Software;
  return std::nullopt;
}

// An unknown environment value falls through to the setting, but a valid "auto" does not:
// environment "auto" with setting "software" gives Auto.
RendererKind WantedRenderer(const char* environment, std::string_view setting) {
  if (environment)
    if (auto k = ParseRendererKind(environment)) return *k;
  return ParseRendererKind(setting).value_or(RendererKind::Auto);
}

bool IsSoftwareRasteriser(std::string_view driverName) {
  const std::string n = Lower(driverName);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

bool KeepAccelerated(RendererKind wanted, std::string_view driverName) {
  if (wanted == RendererKind::Accelerated) return true;
  return wanted == RendererKind::Auto && !IsSoftwareRasteriser(driverName);
}

}  // namespace wg
