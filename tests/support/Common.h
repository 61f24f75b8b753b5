#pragma once
// What many test files define alike, defined once: the ci and sanitizer builds compile the
// test files in batches, where two files' helpers of the same name would clash.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"

namespace wg::test {

// One logic frame.
inline constexpr float kDt = 1.0f / 60.0f;

// The repository's own assets folder.
inline const std::filesystem::path kRepoAssets = std::filesystem::path(WG_TEST_FIXTURES) / ".." / ".." / "assets";

inline nlohmann::json ReadJson(const std::filesystem::path& p) { return nlohmann::json::parse(std::ifstream(p)); }

// A file the binary wrote into its scratch folder, parsed.
inline nlohmann::json Dump(const ScratchDir& dir, const std::string& name) {
  return nlohmann::json::parse(ReadFile(dir / name));
}

}  // namespace wg::test
