// The game's own data files, read by the real binary at start: a mistake in the enemy kinds or
// the heroes' preload lists is reported with the file, the JSON path and the reason.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/RunBinary.h"

using namespace wg::test;

namespace {

namespace fs = std::filesystem;

// <build>/generated, beside the game binary.
fs::path BuiltGeneratedDir() {
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "ui.json")) return p / "generated";
  return {};
}

// Runs the game with `file` laid over the data as `text` (the generated folder is read first).
RunResult RunWith(const ScratchDir& dir, const std::string& file, const std::string& text) {
  const fs::path real = BuiltGeneratedDir();
  fs::create_directories(dir / "gen");
  for (const char* folder : {"art", "sounds"})
    if (!real.empty()) fs::create_directory_symlink(real / folder, dir / "gen" / folder);
  dir.Write("gen/" + file, text);
  const char* old = std::getenv("WG_GENERATED");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("WG_GENERATED", (dir / "gen").c_str(), 1);
  RunResult r = RunGame(dir, "--headless --frames 3");
  if (saved) setenv("WG_GENERATED", saved->c_str(), 1);
  else unsetenv("WG_GENERATED");
  return r;
}

TEST(GameData, ABadEnemyKindIsReportedWithItsPlace) {
  const ScratchDir dir;
  const RunResult r = RunWith(dir, "enemy-kinds.json", R"({"kinds": [{"name": "Husk", "value": 0}]})");
  EXPECT_NE(r.output.find("enemy-kinds.json: /kinds/0/value: expected a whole number from 1"), std::string::npos)
      << r.output;
}

TEST(GameData, ABadPreloadListIsReportedWithItsPlace) {
  const ScratchDir dir;
  const RunResult r = RunWith(dir, "hero-preloads.json", R"({"lists": {"EnemySkills": [1]}, "forms": {}})");
  EXPECT_NE(r.output.find("hero-preloads.json: /lists/EnemySkills/0: expected a name"), std::string::npos) << r.output;
}

TEST(GameData, TheShippedDataReadsWithoutAWord) {
  const ScratchDir dir;
  const RunResult r = RunGame(dir, "--headless --frames 3");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("enemy-kinds.json"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("hero-preloads.json"), std::string::npos) << r.output;
}

}  // namespace
