#pragma once
// The level's sound bank as generated: sounds/bank.json, {"clips": ["jump", ...]}, clip
// names in bank index order.
#include <string>
#include <vector>

namespace wg {

class ClipBank {
 public:
  // The names in order; empty (with a warning) when the file is missing or malformed.
  static std::vector<std::string> Names();
  static constexpr const char* kFile = "sounds/bank.json";
};

}  // namespace wg
