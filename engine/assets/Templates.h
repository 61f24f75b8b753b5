#pragma once
// Templates by name, from assets/templates/<name>.json, loaded once and kept.
#include <string>
#include <vector>

namespace wg {

class GameObject;

class Templates {
 public:
  // "Effects/Tia dan" -> the template, or nullptr (missing, unsafe name or bad file;
  // the reason is logged once).
  static const GameObject* Load(const std::string& name);
  // Like Load, but throws AssetError on a bad file instead of logging it.
  static const GameObject* LoadOrThrow(const std::string& name);
  // Names of every template file below assets/templates (for content checks).
  static std::vector<std::string> AllNames();
  static void Clear();
};

}  // namespace wg
