// A level played to its clear by the real binary: seven wish gems in a row, the rated
// panel, the stars and the unlocked level in the profile, and "next" starting the next
// level. Played on a copy of the assets whose Level1 holds the gems and no enemies, and
// whose Level2 is the same map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(WG_TEST_FIXTURES) / ".." / ".." / "assets";
constexpr int kGems = 7;

json ReadJson(const fs::path& p) { return json::parse(std::ifstream(p)); }

class GemRow {
 public:
  explicit GemRow(const ScratchDir& dir) : root_(dir / "assets") {
    fs::copy(kAssets, root_, fs::copy_options::recursive);
    json map = ReadJson(root_ / "levels" / "Level1.tmj");
    json spawn;
    for (auto& layer : map["layers"]) {
      if (!layer.contains("objects")) continue;
      json kept = json::array();
      for (auto& o : layer["objects"]) {
        if (o["name"] == "Point (0)") spawn = o;
        const std::string t = o.value("class", "") + o.value("type", "");
        if (t.rfind("Enemies/", 0) != 0) kept.push_back(o);
      }
      layer["objects"] = kept;
    }
    // One gem a tile, from two tiles ahead of the start, at the hero's height.
    json gems = {{"name", "Gems"}, {"type", "objectgroup"}, {"objects", json::array()}};
    for (int i = 0; i < kGems; ++i)
      gems["objects"].push_back({{"id", 9000 + i},
                                 {"name", "Wishgem (" + std::to_string(i) + ")"},
                                 {"type", "Level/Wishgem"},
                                 {"x", spawn["x"].get<double>() + 64.0 * (2 + i)},
                                 {"y", spawn["y"].get<double>() + 40.0},
                                 {"point", true}});
    map["layers"].push_back(gems);
    for (const char* level : {"Level1.tmj", "Level2.tmj"}) std::ofstream(root_ / "levels" / level) << map.dump(1);
    ::setenv("WG_ASSETS", root_.c_str(), 1);
  }
  ~GemRow() { ::unsetenv("WG_ASSETS"); }

 private:
  fs::path root_;
};

const json& Component(const json& dump, const std::string& object, const std::string& type) {
  const json* o = FindObject(dump["objects"], object);
  static const json none = json::object();
  EXPECT_NE(o, nullptr) << object;
  return o ? (*o)["components"][type] : none;
}

TEST(ScreensClear, SevenGemsClearTheLevelWithThreeStarsAndNextStartsLevel2) {
  ScratchDir dir;
  GemRow level(dir);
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
