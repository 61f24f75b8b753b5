#pragma once
// Where the game's data lives: the source assets folder and the build's generated folder
// (art atlases, sounds). Names never leave these folders.
#include <filesystem>
#include <optional>
#include <string_view>

namespace wg {

class AssetPaths {
 public:
  static void SetRoots(std::filesystem::path source, std::filesystem::path generated);
  static const std::filesystem::path& Source();
  static const std::filesystem::path& Generated();
  // A relative name ("templates/Effects/Tia dan.json", "art/ui.json") to an existing file,
  // looked up in the generated folder first, then the source folder. Absolute names and
  // names that climb out of the folder ("..") are refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
  // True when `relative` is a plain name inside a folder: no root, no "..", no NUL.
  static bool IsSafeName(std::string_view relative);
};

}  // namespace wg
