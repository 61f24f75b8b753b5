// Where the game looks for its data: environment, an installed layout, the build's folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/DataDirs.h"

namespace fs = std::filesystem;
using wg::app::FindDataDirs;

namespace {

// Gives each test a scratch root holding only an empty bin folder, with both variables unset
// before and after, so neither the caller's environment nor an earlier test decides the result.
class DataDirsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("WG_ASSETS");
    unsetenv("WG_GENERATED");
    // The process id keeps test processes running side by side out of each other's folder.
    root = fs::temp_directory_path() / ("wg_datadirs_" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
  }
  void TearDown() override {
    unsetenv("WG_ASSETS");
    unsetenv("WG_GENERATED");
    fs::remove_all(root);
  }
  fs::path root;
};

// Only assets is created, yet generated is expected beside it: that folder need not exist to be
// chosen.
TEST_F(DataDirsTest, AnInstalledGameReadsItsOwnShareFolder) {
  fs::create_directories(root / "share" / "wishgems" / "assets");
  const auto d = FindDataDirs(root / "bin" / "wishgems");
  EXPECT_EQ(d.assets, root / "share" / "wishgems" / "assets");
  EXPECT_EQ(d.generated, root / "share" / "wishgems" / "generated");
}

TEST_F(DataDirsTest, WithoutAnInstallTheBuildsOwnFoldersServe) {
  // The empty path stands for an executable whose place is not known.
  for (const fs::path& exe : {root / "bin" / "wishgems", fs::path()}) {
    const auto d = FindDataDirs(exe);
    EXPECT_EQ(d.assets, fs::path(WG_SOURCE_ASSETS)) << exe;
    EXPECT_EQ(d.generated, fs::path(WG_GENERATED_ASSETS)) << exe;
  }
}

// Each variable replaces its own folder alone: with WG_ASSETS set, generated still comes from
// share, and once WG_ASSETS is emptied and WG_GENERATED set, the two swap roles.
TEST_F(DataDirsTest, TheEnvironmentOverridesEither) {
  fs::create_directories(root / "share" / "wishgems" / "assets");
  setenv("WG_ASSETS", "/elsewhere/assets", 1);
  auto d = FindDataDirs(root / "bin" / "wishgems");
  EXPECT_EQ(d.assets, fs::path("/elsewhere/assets"));
  EXPECT_EQ(d.generated, root / "share" / "wishgems" / "generated");
  setenv("WG_GENERATED", "/elsewhere/generated", 1);
  setenv("WG_ASSETS", "", 1);  // empty counts as unset
  d = FindDataDirs(root / "bin" / "wishgems");
  EXPECT_EQ(d.assets, root / "share" / "wishgems" / "assets");
  EXPECT_EQ(d.generated, fs::path("/elsewhere/generated"));
}

TEST_F(DataDirsTest, TheRunningExecutableIsKnown) { EXPECT_TRUE(fs::exists(wg::app::RunningExecutable())); }

}  // namespace
