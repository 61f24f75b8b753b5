// The bot plays whole levels through the player's keys on the real binary: it clears them,
// says so on one line and in its exit code, and the profile keeps the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

struct BotCase {
  int level;
  const char* name;
  int heroLevel;  // where a player who upgrades as they go stands by then
};

class AutoplayPlay : public ::testing::TestWithParam<BotCase> {};

TEST_P(AutoplayPlay, ClearsTheLevelAndTheProfileKeepsTheStars) {
  const BotCase c = GetParam();
  ScratchDir dir;
  std::filesystem::create_directories(dir / "profile");
  dir.Write("profile/profile.json", "{\"version\": 1, \"values\": {\"LevelAsc Kairo\": {\"int\": " +
                                        std::to_string(c.heroLevel) + "}}}\n");
  const RunResult r = RunGame(dir, "--headless --autoplay --seed 1 --frames 30000 --level " + std::to_string(c.level));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string line = "autoplay: " + std::string(c.name) + " cleared frames ";
  ASSERT_NE(r.output.find(line), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" gems 7 "), std::string::npos) << r.output;
  const json profile = json::parse(ReadFile(dir / "profile" / "profile.json"));
  const json& values = profile["values"];
  ASSERT_TRUE(values.contains(c.name)) << profile.dump(1);
  EXPECT_GE(values[c.name]["int"].get<int>(), 1);
  EXPECT_EQ(values["LevelAsc Kairo"]["int"].get<int>(), c.heroLevel);
  // Only the furthest level unlocks the next; a fresh profile's furthest is Level1.
  if (c.level == 1) {
    EXPECT_EQ(values.value("CurrentLevel", json::object()).value("string", ""), "Level2");
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayPlay, ::testing::Values(BotCase{1, "Level1", 1}, BotCase{12, "Level12", 4},
                                                                      BotCase{32, "Level32", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The heroes with the least health and the longest reach against the boss arenas that used to
// beat them, at the level a player who upgrades as they go would have by then.
struct HeroCase {
  const char* hero;
  int level;
  int heroLevel;
  const char* name;
};

class AutoplayHeroes : public ::testing::TestWithParam<HeroCase> {};

TEST_P(AutoplayHeroes, ClearTheBossArena) {
  const HeroCase c = GetParam();
  ScratchDir dir;
  std::filesystem::create_directories(dir / "profile");
  const std::string hero = c.hero;
  dir.Write("profile/profile.json", "{\"version\": 1, \"values\": {\"CurrentCharacter\": {\"string\": \"" + hero +
                                        "\"}, \"Active" + hero + "\": {\"int\": 1}, \"Level" + hero +
                                        "\": {\"int\": " + std::to_string(c.heroLevel) + "}}}\n");
  const RunResult r = RunGame(dir, "--headless --autoplay --seed 1 --frames 30000 --level " + std::to_string(c.level));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("autoplay: Level" + std::to_string(c.level) + " cleared frames "), std::string::npos)
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(Frail, AutoplayHeroes,
                         ::testing::Values(HeroCase{"Asc Kairo Blue", 24, 8, "KairoBlueLevel24"},
                                           HeroCase{"Asc Reltar", 16, 6, "ReltarLevel16"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Out of frames before the last gem: the summary says so and the exit code is 1.
TEST(AutoplayPlay, RunningOutOfFramesIsNotAClear) {
  ScratchDir dir;
  const RunResult r = RunGame(dir, "--headless --autoplay --seed 1 --frames 120 --level 1");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("autoplay: Level1 not cleared frames 120 deaths 0"), std::string::npos) << r.output;
}

}  // namespace
