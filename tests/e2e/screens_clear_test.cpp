// A level played to its clear by the real binary: seven wish gems in a row, the rated
// panel, the stars and the unlocked level in the profile, and "next" starting the next
// level. Played on a copy of the assets whose Level1 holds the gems and no enemies, and
// whose Level2 is the same map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/screens_levels.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kGems = 7;

json ReadJson(const fs::path& p) { return json::parse(std::ifstream(p)); }

const json& Component(const json& dump, const std::string& object, const std::string& type) {
  const json* o = FindObject(dump["objects"], object);
  static const json none = json::object();
  EXPECT_NE(o, nullptr) << object;
  return o ? (*o)["components"][type] : none;
}

TEST(ScreensClear, SevenGemsClearTheLevelWithThreeStarsAndNextStartsLevel2) {
  ScratchDir dir;
  // One gem a tile, from two tiles ahead of the start; Level2 is the same map.
  screens_e2e::LevelCopy level(dir);
  for (int i = 0; i < kGems; ++i) level.Place("Level/Wishgem", 2 + i);
  level.Write(true);
  // Walk through the gems and keep walking; tap "next" once the panel has settled.
  dir.Write("clear.txt", "10 down D\n300 up D\n420 tap 790 540\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --frames 520 --input clear.txt --dump-at 200:held.json "
                        "--dump-at 290:clear.json --dump-at 510:next.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const json clear = ReadJson(dir / "clear.json");
  EXPECT_EQ(Component(clear, "Information", "Information")["TotalWishGem"].get<int>(), kGems);
  const json& lc = Component(clear, "Level Clear", "LevelClear");
  EXPECT_TRUE(lc["OnShow"].get<bool>());
  EXPECT_EQ(lc["CurrentStar"].get<int>(), 3);
  EXPECT_EQ(lc["IndexNextLevel"].get<int>(), 2);
  EXPECT_EQ(lc["CountFXStar"].get<int>(), 3);
  EXPECT_FALSE(FindObject(clear["objects"], "Touch Overlay")->at("active").get<bool>());
  // D is still held, but the hero stands still behind the panel.
  const json held = ReadJson(dir / "held.json");
  const json* a = FindObject(held["objects"], "Asc Kairo(Clone)");
  const json* b = FindObject(clear["objects"], "Asc Kairo(Clone)");
  ASSERT_TRUE(a && b);
  EXPECT_NEAR((*a)["position"][0].get<double>(), (*b)["position"][0].get<double>(), 1e-6);
  EXPECT_TRUE((*b)["components"]["HealthManager"]["OnLockLevelClear"].get<bool>());

  const json profile = ReadJson(dir / "profile" / "profile.json");
  EXPECT_EQ(profile["values"]["Level1"]["int"].get<int>(), 3);
  EXPECT_EQ(profile["values"]["CurrentLevel"]["string"].get<std::string>(), "Level2");

  const json next = ReadJson(dir / "next.json");
  EXPECT_EQ(next["scene"], "Level2");
  EXPECT_EQ(Component(next, "Information", "Information")["TotalWishGem"].get<int>(), 0);
  EXPECT_TRUE(FindObject(next["objects"], "Touch Overlay")->at("active").get<bool>());
}

}  // namespace
