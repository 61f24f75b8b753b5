/*
 * Settles the two data folders by starting from the compiled-in pair and letting stronger sources
 * overwrite it, the environment last.
 */
#include "app/DataDirs.h"

#include <cstdlib>
#include <system_error>

namespace wg::app {
namespace {

namespace fs = std::filesystem;

fs::path EnvOr(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset.
  return v && *v ? fs::path(v) : fallback;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

DataDirs FindDataDirs(const fs::path& executable) {
  DataDirs found{WG_SOURCE_ASSETS, WG_GENERATED_ASSETS};
  // bin/wishgems -> share/wishgems, as `cmake --install` and the package lay it out.
  const fs::path share = executable.parent_path().parent_path() / "share" / "wishgems";
  // Both folders switch together on the strength of share/wishgems/assets alone, so the installed
  // and the built folders are not mixed at this step.
  if (!executable.empty() && IsDir(share / "assets")) found = {share / "assets", share / "generated"};
  return {EnvOr("WG_ASSETS", found.assets), EnvOr("WG_GENERATED", found.generated)};
}

fs::path RunningExecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

}  // namespace wg::app
