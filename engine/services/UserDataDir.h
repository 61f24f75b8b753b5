#pragma once
// Where per-user data lives on the desktop, after the XDG base-directory rules.
#include <filesystem>

namespace wg {

// $XDG_DATA_HOME/<app>, or ~/.local/share/<app>. Empty when neither can be found
// (no absolute XDG_DATA_HOME, no home directory): callers then keep data in memory.
std::filesystem::path UserDataDir(const char* app);

// The same rule with the environment passed in, so it can be checked without touching it.
std::filesystem::path UserDataDirFrom(const char* xdgDataHome, const char* home, const char* app);

}  // namespace wg
