/*
 * Keeps the two data folders in the current EngineContext and finds files in them: Resolve first
 * puts the name through IsSafeName, then tries each folder in turn.
 */
#include "engine/assets/AssetPaths.h"

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace fs = std::filesystem;
namespace {
struct Roots {
  fs::path source = "assets";
  fs::path generated = "generated";
};
fs::path& SourceRoot() { return EngineContext::Current().Get<Roots>().source; }
fs::path& GeneratedRoot() { return EngineContext::Current().Get<Roots>().generated; }
}  // namespace

void AssetPaths::SetRoots(fs::path source, fs::path generated) {
  SourceRoot() = std::move(source);
  GeneratedRoot() = std::move(generated);
}

const fs::path& AssetPaths::Source() { return SourceRoot(); }
const fs::path& AssetPaths::Generated() { return GeneratedRoot(); }

bool AssetPaths::IsSafeName(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  fs::path p{std::string(relative)};
  // A rooted name has to be refused because joining it with operator/ would discard the folder on
  // the left and leave just the name.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<fs::path> AssetPaths::Resolve(std::string_view relative) {
  if (!IsSafeName(relative)) return std::nullopt;
  for (const fs::path* root : {&GeneratedRoot(), &SourceRoot()}) {
    fs::path candidate = *root / std::string(relative);
    // The error_code overload reports failure as false instead of throwing, so the search goes on
    // to the next folder.
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace wg
