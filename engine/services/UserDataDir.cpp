/*
 * Picks the per-user data folder from the environment, falling back to the password database when
 * HOME is unset or not absolute.
 */
#include "engine/services/UserDataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace wg {

namespace {

// Relative XDG paths are to be ignored, so only an absolute, non-empty one counts.
bool IsAbsolute(const char* p) { return p && p[0] == '/'; }

// The returned pointer refers to text inside buf, so the caller must keep buf alive and unchanged
// while using it.
const char* HomeFromPasswd(std::vector<char>& buf) {
  passwd pw{};
  passwd* found = nullptr;
  buf.resize(16384);
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return nullptr;
  return found->pw_dir;
}

}  // namespace

// With "data" and "/home/u" the relative first path is skipped, giving /home/u/.local/share/<app>.
std::filesystem::path UserDataDirFrom(const char* xdgDataHome, const char* home, const char* app) {
  if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / app;
  if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / app;
  return {};
}

std::filesystem::path UserDataDir(const char* app) {
  const char* home = std::getenv("HOME");
  std::vector<char> buf;
  if (!IsAbsolute(home)) home = HomeFromPasswd(buf);
  return UserDataDirFrom(std::getenv("XDG_DATA_HOME"), home, app);
}

}  // namespace wg
