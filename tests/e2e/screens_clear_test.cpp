// Levels played to their clear by the real binary: the shipped Level1 from an input file,
// and a copy with seven wish gems in a row; the rated panel, the stars and the unlocked
// level in the profile, the gift for a rewarded advert, and "next" starting the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/screens_levels.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kGems = 7;

const json& ComponentIn(const json& dump, const std::string& object, const std::string& type) {
  const json* o = FindObject(dump["objects"], object);
  static const json none = json::object();
  EXPECT_NE(o, nullptr) << object;
  return o ? (*o)["components"][type] : none;
}

TEST(ScreensClear, SevenGemsClearTheLevelWithThreeStarsTheGiftPaysAndNextStartsLevel2) {
  ScratchDir dir;
  // One gem a tile, from two tiles ahead of the start; Level2 is the same map.
  screens_e2e::LevelCopy level(dir);
  for (int i = 0; i < kGems; ++i) level.Place("Level/Wishgem", 2 + i);
  level.Write(true);
  // Walk through the gems and keep walking; once the panel has settled, take the gift (an
  // advert watched to the end) and then "next".
  dir.Write("clear.txt", "10 down D\n300 up D\n320 tap 940 420\n700 tap 790 540\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --ads auto-reward --frames 800 --input clear.txt "
                        "--dump-at 200:held.json --dump-at 290:clear.json --dump-at 690:gift.json "
                        "--dump-at 790:next.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const json clear = ReadJson(dir / "clear.json");
  EXPECT_EQ(ComponentIn(clear, "Information", "Information")["TotalWishGem"].get<int>(), kGems);
  const json& lc = ComponentIn(clear, "Level Clear", "LevelClear");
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

  // The gift: 800 to 999 coins, said on the alert line, and the gift is gone.
  const json gift = ReadJson(dir / "gift.json");
  EXPECT_FALSE(FindObject(gift["objects"], "Gift")->at("active").get<bool>());
  const int coins = ReadJson(dir / "profile" / "profile.json")["values"]["Coins"]["int"].get<int>();
  EXPECT_GE(coins, 800);
  EXPECT_LE(coins, 999);
  const json* line = FindObject(gift["objects"], [](const json& o) { return o["components"].contains("Alert"); });
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)["components"]["Text"]["text"], "You've just received " + std::to_string(coins) + " coins.");

  const json next = ReadJson(dir / "next.json");
  EXPECT_EQ(next["scene"], "Level2");
  EXPECT_EQ(ComponentIn(next, "Information", "Information")["TotalWishGem"].get<int>(), 0);
  EXPECT_TRUE(FindObject(next["objects"], "Touch Overlay")->at("active").get<bool>());
}

// The shipped Level1, played to its clear from an input file: the bot plays it once and
// records what it pressed; the recording, replayed with "next" tapped after the clear,
// rates the level by the hearts left, saves the stars and "CurrentLevel" 2, and starts
// Level2.
TEST(ScreensClear, AnInputFileClearsLevel1AndNextStartsLevel2) {
  ScratchDir dir;
  RunResult bot = RunGame(dir, "--headless --level 1 --autoplay --frames 30000 --record play.txt");
  ASSERT_EQ(bot.exitCode, 0) << "the bot did not clear Level1:\n" << bot.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(bot.output, m, std::regex(R"(cleared frames (\d+))"))) << bot.output;
  const int cleared = std::stoi(m[1]);
  std::filesystem::remove_all(dir / "profile");  // the replay starts from a fresh profile

  std::string script = ReadFile(dir / "play.txt");
  script += std::to_string(cleared + 320) + " tap 790 540\n";  // "next"
  dir.Write("replay.txt", script);
  const std::string at = std::to_string(cleared + 300), end = std::to_string(cleared + 430);
  RunResult r = RunGame(dir, "--headless --level 1 --input replay.txt --frames " + std::to_string(cleared + 440) +
                                 " --dump-at " + at + ":clear.json --dump-at " + end + ":next.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const json clear = ReadJson(dir / "clear.json");
  EXPECT_EQ(ComponentIn(clear, "Information", "Information")["TotalWishGem"].get<int>(), kGems);
  const json& lc = ComponentIn(clear, "Level Clear", "LevelClear");
  ASSERT_TRUE(lc["OnShow"].get<bool>());
  const json* hero = FindObject(clear["objects"], "Asc Kairo(Clone)");
  ASSERT_NE(hero, nullptr);
  const int hearts = (*hero)["components"]["HealthManager"]["TotalHeart"].get<int>();
  const int stars = std::clamp(hearts, 0, 3);
  EXPECT_EQ(lc["CurrentStar"].get<int>(), stars);
  EXPECT_GE(stars, 1);
  const json profile = ReadJson(dir / "profile" / "profile.json");
  EXPECT_EQ(profile["values"]["Level1"]["int"].get<int>(), stars);
  EXPECT_EQ(profile["values"]["CurrentLevel"]["string"].get<std::string>(), "Level2");

  EXPECT_EQ(ReadJson(dir / "next.json")["scene"], "Level2");
}

}  // namespace
