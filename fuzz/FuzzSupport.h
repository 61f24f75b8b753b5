#pragma once
// What every fuzz target shares: the game's data folders, quiet logs, a scratch file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wg {
class GameObject;
}

namespace wg::fuzz {

// The game's asset folders; once per process also physics layers and level scenes, and
// log lines dropped when `quiet` (the first call decides).
void Init(bool quiet = true);
// The input as text.
std::string_view Text(const uint8_t* data, size_t size);
// Writes the input to a file of this process named `name` and returns its path.
std::filesystem::path WriteScratch(const uint8_t* data, size_t size, const std::string& name);
// Puts loaded objects in a fresh scene and runs a few frames, so physics and the
// components see what the loader let through.
void Play(std::vector<std::unique_ptr<GameObject>> roots);

}  // namespace wg::fuzz
