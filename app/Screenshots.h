#pragma once
// Where F12 puts its pictures: the user's pictures folder ($XDG_PICTURES_DIR, else
// ~/Pictures) in a "Wish Gems" folder, or the data folder when there is none.
#include <filesystem>

namespace wg::app {

std::filesystem::path ScreenshotFolder();
std::filesystem::path ScreenshotFolderFrom(const char* xdgPictures, const char* home, const char* xdgData);

}  // namespace wg::app
