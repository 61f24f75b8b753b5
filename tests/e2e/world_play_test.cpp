// Level1 played through on the real binary: seven wish gems (lying, carried, from the
// arena and from the dragon), the save points moving the revival point, the zones firing,
// one death in a pit with the revival at the last save point.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;

namespace {

const std::string kScript = std::string(WG_TEST_FIXTURES) + "/input/level1_world.txt";
constexpr int kPitFrom = 4000, kPitTo = 4400;  // frames around the planned death

const json& Hero(const json& dump) {
  const json* hero = FindObject(dump["objects"], [](const json& o) { return o["components"].contains("HealthManager"); });
  EXPECT_NE(hero, nullptr) << "no hero in the dump";
  static const json none = json::object();
  return hero ? *hero : none;
}

const json* Hud(const json& dump) {
  return FindObject(dump["objects"], [](const json& o) { return o["components"].contains("Information"); });
}

double X(const json& o) { return o["position"][0].get<double>(); }
double Y(const json& o) { return o["position"][1].get<double>(); }

TEST(WorldPlay, Level1FromTheStartToItsSeventhGem) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "profile");
  dir.Write("profile/profile.json", json{{"version", 1}, {"values", {{"LevelAsc Kairo", {{"int", 1000}}}}}}.dump());
  std::string args = "--headless --seed 1 --level 1 --frames 6150 --input " + kScript +
                     " --dump-at 5:start.json --dump-at 1500:save1.json --dump-state end.json";
  // Around the pit, every tenth frame: the death and the revival, wherever they fall.
  for (int f = kPitFrom; f <= kPitTo; f += 10) args += " --dump-at " + std::to_string(f) + ":pit" + std::to_string(f) + ".json";
  RunResult r = RunGame(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json start = Dump(dir, "start.json"), save1 = Dump(dir, "save1.json"), end = Dump(dir, "end.json");

  // The first save point is the spawn point; the second moves it on.
  EXPECT_EQ(start["library"]["Point"], json::array({4.0, 5.5}));
  EXPECT_EQ(save1["library"]["Point"], json::array({46.5, 5.5}));

  // Into the second pit: dead at once, a heart gone, revived at the last save point.
  bool died = false, revived = false;
  for (int f = kPitFrom; f <= kPitTo && !revived; f += 10) {
    const json pit = Dump(dir, "pit" + std::to_string(f) + ".json");
    const json& hero = Hero(pit);
    const bool dead = hero["components"]["HealthManager"]["IsDead"].get<bool>();
    if (dead && !died) {
      died = true;
      EXPECT_GT(X(hero), 80) << "frame " << f;
      EXPECT_LT(X(hero), 86) << "frame " << f;
      EXPECT_LT(Y(hero), 4) << "frame " << f;
    } else if (died && !dead) {
      revived = true;
      EXPECT_NEAR(X(hero), 91, 0.5) << "frame " << f;
      EXPECT_NEAR(Y(hero), 6.5, 1.0) << "frame " << f;
      EXPECT_EQ(pit["library"]["Point"], json::array({91.0, 6.5}));
    }
  }
  EXPECT_TRUE(died);
  EXPECT_TRUE(revived);

  // Seven gems counted, the hero died that once only.
  const json* hud = Hud(end);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ((*hud)["components"]["Information"]["TotalWishGem"].get<int>(), 7);
  const json& hm = Hero(end)["components"]["HealthManager"];
  EXPECT_EQ(hm["TotalHeart"].get<int>(), Hero(start)["components"]["HealthManager"]["TotalHeart"].get<int>() - 1);
  EXPECT_FALSE(hm["IsDead"].get<bool>());

  // The zones the hero crossed fired and went; the one on the ground under the platforms
  // stayed, and so did its sleeping groups.
  for (const char* zone : {"Wake 2", "Wake 3", "Wake 4", "Wake Birds", "Birds Zone"}) {
    EXPECT_NE(FindObject(start["objects"], zone), nullptr) << zone;
    EXPECT_EQ(FindObject(end["objects"], zone), nullptr) << zone << " fired";
  }
  EXPECT_NE(FindObject(end["objects"], "Wake 6"), nullptr);
  const json* asleep = FindObject(end["objects"], "Enemies 5");
  ASSERT_NE(asleep, nullptr);
  EXPECT_FALSE((*asleep)["active"].get<bool>());
  // Past the first gate and its save point: the group behind is off, the one the save
  // point's gate governs is on before its own zone is reached.
  for (const auto& [group, on] : {std::pair{"Enemies 2", false}, std::pair{"Enemies 3", true}}) {
    const json* g = FindObject(save1["objects"], group);
    ASSERT_NE(g, nullptr) << group;
    EXPECT_EQ((*g)["active"].get<bool>(), on) << group;
  }

  // The dragon is dead, and the boulder crumbled once the hero was past its run.
  EXPECT_NE(FindObject(start["objects"], "Dragon"), nullptr);
  EXPECT_EQ(FindObject(end["objects"], "Dragon"), nullptr);
  EXPECT_EQ(FindObject(end["objects"], "Boulder"), nullptr);
  EXPECT_EQ(FindObject(end["objects"], "Arena"), nullptr) << "the arena gave its gem and went";
}

}  // namespace
