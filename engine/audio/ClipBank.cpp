/*
 * Reads the sound bank's JSON list into clip names, keeping their positions.
 */
#include "engine/audio/ClipBank.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPaths.h"
#include "engine/runtime/Log.h"

namespace wg {

std::vector<std::string> ClipBank::Names() {
  auto path = AssetPaths::Resolve(kFile);
  if (!path) {
    LogWarning(std::string("no sound bank (") + kFile + ")");
    return {};
  }
  std::ifstream in(*path);
  // Bad JSON gives a discarded value instead of an exception, and the is_object test catches it.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("clips") || !j["clips"].is_array()) {
    LogWarning("the sound bank " + path->string() + " has no \"clips\" list");
    return {};
  }
  std::vector<std::string> names;
  // Keeps indices aligned: ["jump", 5, "hit"] gives "jump", "", "hit".
  for (const auto& c : j["clips"]) names.push_back(c.is_string() ? c.get<std::string>() : std::string());
  return names;
}

}  // namespace wg
