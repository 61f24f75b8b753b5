#pragma once
// Short-name hash of a state: FNV-1a, 32 bits. Stable across runs and builds, so a hash
// stored from one controller finds the state of the same name in another.
#include <cstdint>
#include <string_view>

namespace wg {

constexpr uint32_t Fnv1a32(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// The hash as the signed int the game stores.
constexpr int AnimStateHash(std::string_view name) { return static_cast<int>(Fnv1a32(name)); }

}  // namespace wg
