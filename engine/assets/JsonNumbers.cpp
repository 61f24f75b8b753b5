/*
 * Checks the type and range of parsed JSON numbers before narrowing them, and measures bracket
 * nesting in raw text before a parser sees it.
 */
#include "engine/assets/JsonNumbers.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace wg {

std::optional<double> SaneNumber(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > JsonLimits::kMaxMagnitude) return std::nullopt;
  return d;
}

std::optional<int> IntIn(const nlohmann::json& v, int lo, int hi) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    // A negative hi is refused first, since cast to unsigned it would become huge: -1 turns into
    // 2^64 - 1.
    if (hi < 0 || u > static_cast<std::uint64_t>(hi) || static_cast<long long>(u) < lo) return std::nullopt;
    return static_cast<int>(u);
  }
  // is_number_integer is also true for unsigned values, so those are dealt with above; one past
  // the int64 range would wrap here.
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<int>(i);
  }
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // Compared as doubles first: only a value known to fit is cast.
  if (!std::isfinite(d) || std::trunc(d) != d || d < lo || d > hi) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<float> FloatIn(const nlohmann::json& v, double lo, double hi) {
  const std::optional<double> d = SaneNumber(v);
  if (!d || *d < lo || *d > hi) return std::nullopt;
  return static_cast<float>(*d);
}

bool DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and later brackets in it stay uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace wg
