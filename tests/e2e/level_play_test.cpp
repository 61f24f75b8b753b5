// Level 1 played by the real binary from an input script: the hero walks, jumps and flies
// to where a hand calculation puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelScene.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg;

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using wg::test::kRepoAssets;

// The spawn point as the map places it: pixels from the top-left, one tile a unit.
json SpawnPoint() {
  // Tiled counts y downwards in pixels, the game upwards in units, so y is turned over against the
  // map's height. In a map 20 tiles high with 32-pixel tiles, an object at (64, 480) comes out as
  // (2, 20 - 15) = (2, 5).
  const json map = ReadJson(kRepoAssets / "levels" / "Level1.tmj");
  for (auto& layer : map["layers"])
    for (auto& o : layer.value("objects", json::array()))
      if (o["name"] == "Point (0)")
        return {o["x"].get<double>() / map["tilewidth"].get<double>(),
                map["height"].get<double>() - o["y"].get<double>() / map["tileheight"].get<double>()};
  // Becomes a JSON null, which the tests check with is_null() before they index the result.
  return nullptr;
}

// Runs the game on a copy of its assets whose Level1 keeps its ground, walls and spawn
// point but has no enemies, so nothing but the script moves the hero.
class QuietLevel {
 public:
  // Works on a copy in the scratch folder, so the shipped assets stay untouched. WG_ASSETS points
  // at the copy only while this object lives, so it must be created before RunGame and outlive it.
  explicit QuietLevel(const ScratchDir& dir) : root_(dir / "assets") {
    fs::copy(kRepoAssets, root_, fs::copy_options::recursive);
    json map = ReadJson(root_ / "levels" / "Level1.tmj");
    std::vector<std::string> gone;  // "Layer/Name" of every enemy taken out
    for (auto& layer : map["layers"]) {
      if (!layer.contains("objects")) continue;
      json kept = json::array();
      for (auto& o : layer["objects"]) {
        // A map object may carry its type under "class" or under "type"; with the absent one read
        // as empty, joining them gives the type in either case.
        const std::string t = o.value("class", "") + o.value("type", "");
        if (t.rfind("Enemies/", 0) != 0) kept.push_back(o);
        else gone.push_back(layer.value("name", "") + "/" + o.value("name", ""));
      }
      layer["objects"] = kept;
    }
    // Links to an enemy that is gone (a boulder that breaks with the dragon) go too.
    for (auto& layer : map["layers"]) {
      // This needs a second pass over all layers: a link can stand before the enemy it names or in
      // another layer, so the list in gone has to be complete first.
      if (!layer.contains("objects")) continue;
      for (auto& o : layer["objects"]) {
        if (!o.contains("properties")) continue;
        json props = json::array();
        for (auto& p : o["properties"]) {
          // A value that is not a string is read as empty and so never counts as a link, because
          // each entry in gone contains at least the slash.
          const std::string v = p["value"].is_string() ? p["value"].get<std::string>() : "";
          bool links = false;
          // A link is either the whole value or a quoted name inside a longer string. The quotes
          // stop a name from matching a longer one: "Foes/Bat" is not found in a list that holds
          // only "Foes/Bat 2".
          for (const auto& g : gone) links = links || v.find("\"" + g + "\"") != std::string::npos || v == g;
          if (!links) props.push_back(p);
        }
        // A property that names a removed enemy is dropped whole, even if it names other objects
        // too.
        o["properties"] = props;
      }
    }
    // The temporary stream is closed at the end of this statement, so the map is complete on disk
    // before the game reads it.
    std::ofstream(root_ / "levels" / "Level1.tmj") << map.dump(1);
    ::setenv("WG_ASSETS", root_.c_str(), 1);
  }
  ~QuietLevel() { ::unsetenv("WG_ASSETS"); }

 private:
  fs::path root_;
};

struct HeroAt {
  double x, y, vx, vy;
  json controller;
  json components;
};

// Picks the hero out of one dump by its clone name. A missing hero is recorded as a failure with
// the dump's file name, and zeros and null components come back, since a function that returns a
// value cannot use ASSERT.
HeroAt Hero(const ScratchDir& dir, const std::string& file) {
  const json dump = ReadJson(dir / file);
  const json* hero = FindObject(dump["objects"], "Asc Kairo(Clone)");
  if (!hero) {
    ADD_FAILURE() << file << ": no hero";
    return {};
  }
  const json& body = (*hero)["components"]["Rigidbody2D"];
  return {(*hero)["position"][0].get<double>(), (*hero)["position"][1].get<double>(),
          body["velocity"][0].get<double>(), body["velocity"][1].get<double>(), (*hero)["components"]["Controller"],
          (*hero)["components"]};
}

TEST(LevelPlay, WalkJumpAndFlyEndWhereTheHandCalculationSays) {
  ScratchDir dir;
  QuietLevel quiet(dir);
  constexpr int kFly = 30;  // frames W is held
  dir.Write("play.txt",
            "# settle, walk right for 60 frames, hop, then fly up and hover\n"
            "30 down D\n90 up D\n"
            "120 down Space\n121 up Space\n"
            "210 down W\n240 up W\n");
  // Each dump sits just outside a stretch of input: 29 is the last frame before D, 95 follows its
  // release at 90, 200 is well after the hop at 120, and 209 and 241 enclose the W press from 210
  // to 240.
  RunResult r = RunGame(dir, "--headless --level 1 --frames 300 --input play.txt --dump-state end.json "
                             "--dump-at 29:start.json --dump-at 95:walked.json --dump-at 200:landed.json "
                             "--dump-at 209:before.json --dump-at 241:hover.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json spawn = SpawnPoint();
  ASSERT_FALSE(spawn.is_null()) << "Level1.tmj has no \"Point (0)\"";
  const HeroAt start = Hero(dir, "start.json");
  const double speed = start.controller["Speed"].get<double>();
  ASSERT_EQ(speed, 10.0) << "the hand calculation assumes the template's Speed of 10";
  EXPECT_NEAR(start.x, spawn[0].get<double>(), 1e-4) << "spawned at \"Point (0)\"";
  EXPECT_LT(start.y, spawn[1].get<double>()) << "and fallen onto the ground below it";
  EXPECT_TRUE(start.controller["IsRealGround"].get<bool>());

  // 60 frames of D at Speed: 10 units.
  const HeroAt walked = Hero(dir, "walked.json");
  EXPECT_NEAR(walked.x - start.x, speed * 60 / 60, 1e-3);
  EXPECT_NEAR(walked.y, start.y, 1e-4);
  EXPECT_EQ(walked.vx, 0.0);

  // A hop comes back down to the same spot.
  const HeroAt landed = Hero(dir, "landed.json");
  EXPECT_NEAR(landed.x, walked.x, 1e-4);
  EXPECT_NEAR(landed.y, start.y, 1e-3);
  EXPECT_FALSE(landed.controller["IsJump"].get<bool>());

  // W held for N frames: N steps at Speed, each less the step of gravity the body
  // integrates before it moves (N/60 x Speed would ignore that).
  const json physics = ReadJson(kRepoAssets / "physics.json");
  const double g = physics["gravity"][1].get<double>();
  const json hero = ReadJson(kRepoAssets / "templates" / "Asc Kairo.json");
  // Unity's default scale, kept when the template's body leaves the key out.
  double gravityScale = 1;
  for (auto& c : hero["components"])
    if (c["type"] == "Rigidbody2D") gravityScale = c.value("gravityScale", 1.0);
  const HeroAt before = Hero(dir, "before.json");
  const HeroAt hover = Hero(dir, "hover.json");
  // Velocity starts from Speed again in each step, so the loss to gravity does not build up. With
  // gravity -9.81 and scale 1, a step is (10 - 0.1635) / 60 = 0.16394 units and 30 steps give
  // 4.918, not 5; the tolerance of 1e-3 is tight enough to tell the two apart.
  const double perStep = (speed + g * gravityScale / 60) / 60;
  EXPECT_NEAR(hover.y - before.y, kFly * perStep, 1e-3);
  EXPECT_NEAR(hover.x, walked.x, 1e-4);
  EXPECT_EQ(hover.vy, 0.0) << "the release of W hovers with no vertical velocity";
  EXPECT_TRUE(hover.controller["IsLockRgb"].get<bool>());

  // Hovering holds the height exactly.
  const HeroAt end = Hero(dir, "end.json");
  // Compared without a tolerance: between frame 241 and the end of the run even a tiny drift would
  // show.
  EXPECT_EQ(end.y, hover.y);
  EXPECT_EQ(end.vy, 0.0);
  EXPECT_TRUE(end.controller["IsGround"].get<bool>()) << "a hovering hero counts as grounded";
  const json& health = end.components["HealthManager"];
  EXPECT_EQ(health["CurrentHealth"], health["TotalHealth"]) << "nothing but the script touched the hero";
}

TEST(LevelPlay, AJumpOutOfAHoverFallsBackToTheGround) {
  ScratchDir dir;
  QuietLevel quiet(dir);
  dir.Write("play.txt", "30 down W\n50 up W\n80 down Space\n81 up Space\n");
  // Frame 79 is the last one before Space, so hover.json shows the hero still locked in the air;
  // the run then leaves about 160 frames for the fall.
  RunResult r = RunGame(dir, "--headless --level 1 --frames 240 --input play.txt --dump-state end.json "
                             "--dump-at 29:start.json --dump-at 79:hover.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const HeroAt start = Hero(dir, "start.json");
  const HeroAt hover = Hero(dir, "hover.json");
  const HeroAt end = Hero(dir, "end.json");
  // W is held for 20 frames, about 20 x 10 / 60 = 3.3 units at a Speed of 10, so a rise of 2
  // leaves room for gravity.
  EXPECT_GT(hover.y, start.y + 2);
  EXPECT_TRUE(hover.controller["IsLockRgb"].get<bool>());
  EXPECT_NEAR(end.y, start.y, 1e-3) << "the jump ended the hover and gravity brought the hero down";
  EXPECT_FALSE(end.controller["IsLockRgb"].get<bool>());
  EXPECT_TRUE(end.controller["IsRealGround"].get<bool>());
}

TEST(LevelPlay, TheShippedLevelSpawnsTheHeroOnItsGround) {
  ScratchDir dir;
  // No QuietLevel here: the map is read with its enemies, and 30 frames are enough for the hero to
  // drop from the spawn point to the ground.
  RunResult r = RunGame(dir, "--headless --level 1 --frames 30 --dump-state end.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json spawn = SpawnPoint();
  ASSERT_FALSE(spawn.is_null()) << "Level1.tmj has no \"Point (0)\"";
  const HeroAt hero = Hero(dir, "end.json");
  EXPECT_NEAR(hero.x, spawn[0].get<double>(), 1e-4);
  EXPECT_LT(hero.y, spawn[1].get<double>());
  EXPECT_TRUE(hero.controller["IsRealGround"].get<bool>()) << "standing on the Ground layer";
  const json dump = ReadJson(dir / "end.json");
  for (const char* name : {"Point (0)", "Limit Map", "Main Camera", "Sound Manager", "Level Manager", "Touch Overlay"})
    EXPECT_NE(FindObject(dump["objects"], name), nullptr) << name;
}

TEST(LevelScenes, OnlyLevelNamesWithAPlainNumberAreLevels) {
  struct Row {
    const char* name;
    int number;
  } rows[] = {{"Level1", 1},   {"Level12", 12},  {"Level32", 32},   {"Level0", 0},     {"Level01", 0},
              {"Level", 0},    {"level1", 0},    {"Level1a", 0},    {"Level-1", 0},    {"Level 1", 0},
              {"Level1000", 0}, {"Main Scene", 0}, {"Levels1", 0}};
  // LevelNumber answers 0 for a name that is not a level. The rows cover a leading zero, a missing
  // number, a wrong case, trailing letters, a sign, a space and a number of four digits.
  for (const Row& r : rows) EXPECT_EQ(wg::LevelNumber(r.name), r.number) << r.name;
}

}  // namespace
