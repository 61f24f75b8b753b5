#pragma once
// Reads art/<name>.json (the JSON-array atlas layout) into an Atlas; the image is read
// later, on first draw.
#include <memory>
#include <string>

namespace wg {

class Atlas;

struct AtlasLoader {
  // Null with `error` set when the file is missing or malformed.
  static std::unique_ptr<Atlas> Load(const std::string& name, std::string& error);
};

}  // namespace wg
