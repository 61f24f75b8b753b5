#pragma once
// Named layers (0..31) and masks over them; names come from the game's data.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wg {

class Layers {
 public:
  static constexpr int kCount = 32;
  static void SetNames(const std::vector<std::string>& names);
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string> names);
  static uint32_t GetMask(const std::vector<std::string>& names);
};

}  // namespace wg
