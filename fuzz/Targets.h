#pragma once
// One entry per loader: runs an input through the loader and whatever plays its result.
// A refusal by the loader is the expected outcome of bad data; anything else that escapes
// (another exception, a sanitizer report, a trap on a broken promise) is a fault. The fuzz
// targets and the regression test over tests/fixtures/fuzz/ both call these.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wg::fuzz {

enum class Target { Map, Template, Anim, Atlas, Profile, Input, Kinds };

// "map", "template", "anim", "atlas", "profile", "input" or "kinds" (the enemy kinds and the
// heroes' preload lists).
std::optional<Target> TargetNamed(std::string_view name);
void Run(Target target, const uint8_t* data, size_t size);

}  // namespace wg::fuzz
