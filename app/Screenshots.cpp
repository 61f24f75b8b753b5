/*
 * Chooses a folder for pictures without creating it, falling through to the next choice when a
 * variable is unset, empty or not absolute.
 */
#include "app/Screenshots.h"

#include <cstdlib>

#include "engine/services/UserDataDir.h"

namespace wg::app {

namespace fs = std::filesystem;

fs::path ScreenshotFolderFrom(const char* xdgPictures, const char* home, const char* xdgData) {
  if (xdgPictures && *xdgPictures && fs::path(xdgPictures).is_absolute()) return fs::path(xdgPictures) / "Wish Gems";
  // Pictures must already exist under home; otherwise the data folder is tried, and last the
  // current one.
  if (home && *home && fs::path(home).is_absolute() && fs::is_directory(fs::path(home) / "Pictures"))
    return fs::path(home) / "Pictures" / "Wish Gems";
  const fs::path data = UserDataDirFrom(xdgData, home, "wishgems");
  return data.empty() ? fs::current_path() : data / "screenshots";
}

fs::path ScreenshotFolder() {
  return ScreenshotFolderFrom(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), std::getenv("XDG_DATA_HOME"));
}

}  // namespace wg::app
