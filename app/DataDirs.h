#pragma once
// Where the game's data is: the assets folder and the generated art and sound.
//
// In order: the folders named by WG_ASSETS and WG_GENERATED; an installed game's own
// share/wishgems/{assets,generated} beside its bin/ folder; the source and build folders
// this binary was built from.
#include <filesystem>

namespace wg::app {

struct DataDirs {
  std::filesystem::path assets;
  std::filesystem::path generated;
};

// `executable` is the running binary's path (empty: unknown).
DataDirs FindDataDirs(const std::filesystem::path& executable);
// The running binary, from /proc/self/exe; empty where that is unreadable.
std::filesystem::path RunningExecutable();

}  // namespace wg::app
