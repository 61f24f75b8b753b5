// The reward character in the real binary: a tap on it shows a rewarded advert (the
// desktop stand-in, watched to the end), the reward arrives and is said on the alert line,
// and the character walks off and is gone. Played on a copy of the assets with one
// character standing five tiles ahead of the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

const json* LaunchOf(const json& dump) {
  return FindObject(dump["objects"], [](const json& o) { return o["components"].contains("Launch"); });
}

std::string AlertLine(const json& dump) {
  const json* line = FindObject(dump["objects"], [](const json& o) { return o["components"].contains("Alert"); });
  return line ? (*line)["components"]["Text"]["text"].get<std::string>() : "";
}

TEST(ScreensReward, ATapWatchesAnAdvertPaysOnceAndTheCharacterWalksOff) {
  ScratchDir dir;
  screens_e2e::LevelCopy level(dir);
  level.Place("Screens/Launch", 5);
  level.Write();
  dir.Write("tap.txt", "60 tap 650 500\n");  // on the character, the hero standing still
  RunResult r = RunGame(dir,
                        "--headless --seed 3 --level 1 --ads auto-reward --frames 700 --input tap.txt "
                        "--dump-at 62:showing.json --dump-at 390:rewarded.json --dump-at 690:gone.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const json showing = ReadJson(dir / "showing.json");
  ASSERT_NE(LaunchOf(showing), nullptr);
  EXPECT_TRUE((*LaunchOf(showing))["components"]["Launch"]["IsShow"].get<bool>());
  EXPECT_EQ(showing["time_scale"].get<double>(), 0) << "the game holds while the advert shows";

  const json rewarded = ReadJson(dir / "rewarded.json");
  EXPECT_EQ(rewarded["time_scale"].get<double>(), 1);
  ASSERT_NE(LaunchOf(rewarded), nullptr);
  EXPECT_TRUE((*LaunchOf(rewarded))["components"]["Launch"]["IsMove"].get<bool>());
  EXPECT_FALSE(FindObject(rewarded["objects"], "CloudSpeak")->at("active").get<bool>());
  const json profile = ReadJson(dir / "profile" / "profile.json");
  const std::string said = AlertLine(rewarded);
  if (profile["values"].contains("Coins")) {
    const int coins = profile["values"]["Coins"]["int"].get<int>();
    EXPECT_GE(coins, 600);
    EXPECT_LE(coins, 799);
    EXPECT_EQ(said, "You receive " + std::to_string(coins) + " coins.");
  } else {
    EXPECT_EQ(said, "You get rewards with blood and KI.");
  }

  EXPECT_EQ(LaunchOf(ReadJson(dir / "gone.json")), nullptr);
}

}  // namespace
