#pragma once
// Reads art/<name>.json (the JSON-array atlas layout) into an Atlas; the image is read
// later, on first draw.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wg {

class Atlas;

struct AtlasLoader {
  // Null with `error` set when the file is missing or malformed.
  static std::unique_ptr<Atlas> Load(const std::string& name, std::string& error);
  // Builds the atlas from its parsed file; throws AssetError naming `file` and the JSON path.
  static std::unique_ptr<Atlas> Parse(const std::string& name, const nlohmann::json& j, const std::string& file);
};

}  // namespace wg
