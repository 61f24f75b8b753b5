#pragma once
// Numbers and limits for every loader that reads JSON. A double that does not fit the type
// asked for is refused here, never cast: casting it is undefined behaviour.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace wg {

struct JsonLimits {
  static constexpr std::size_t kMaxFileBytes = 64u << 20;  // far above any map, atlas or template
  static constexpr int kMaxDepth = 128;                    // arrays and objects inside each other
  static constexpr double kMaxMagnitude = 1e9;             // any number a field may hold
};

// A finite number of at most kMaxMagnitude, else nothing.
std::optional<double> SaneNumber(const nlohmann::json& v);
// A whole number (3 or 3.0) within [lo, hi], else nothing.
std::optional<int> IntIn(const nlohmann::json& v, int lo, int hi);
// A finite number within [lo, hi], else nothing.
std::optional<float> FloatIn(const nlohmann::json& v, double lo, double hi);

// True when no array or object in `text` lies deeper than `maxDepth`; strings are skipped.
// Checked before parsing, so the recursive readers after the parser never run out of stack.
bool DepthWithin(std::string_view text, int maxDepth);

}  // namespace wg
