// Every shipped level, as the real binary loads it and as its map lays it out: it loads
// without a word of warning, carries the objects the level frame and the code look for,
// holds seven wish gems counting the carriers, keeps everything inside its walls and out of
// the ground, and lets the hero reach every gem.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/CaseName.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using wg::test::kRepoAssets;
// Adding a level means raising this, as the suite at the end makes one case for each number from 1
// up to it.
constexpr int kLevels = 32;

std::string TypeOf(const json& o) { return o.value("class", "") + o.value("type", ""); }

bool HasTrueProperty(const json& o, const std::string& name) {
  // The comparison is between JSON values, so only a real boolean true counts, not the string
  // "true" or the number 1.
  for (const json& p : o.value("properties", json::array()))
    if (p.value("name", "") == name && p.value("value", json()) == true) return true;
  return false;
}

void ForEachObject(const json& layers, const std::function<void(const json&)>& f) {
  for (const json& l : layers) {
    // Group layers hold their own list of layers, so the walk goes down into them; objects nested
    // at any depth reach f.
    if (l.value("type", "") == "group") ForEachObject(l["layers"], f);
    if (l.contains("objects"))
      for (const json& o : l["objects"]) f(o);
  }
}

// The map's solid cells (any tile of a layer marked `collide`), row 0 at the top.
struct Grid {
  int width = 0, height = 0;
  std::vector<bool> solid;
  bool Solid(int x, int y) const {
    // Everything outside the map counts as solid. This keeps the flood fill inside the map and
    // guards the index below.
    if (x < 0 || y < 0 || x >= width || y >= height) return true;
    return solid[static_cast<size_t>(y * width + x)];
  }
};

Grid SolidCells(const json& map) {
  Grid g{map["width"].get<int>(), map["height"].get<int>(), {}};
  g.solid.assign(static_cast<size_t>(g.width * g.height), false);
  for (const json& l : map["layers"]) {
    bool collide = false;
    for (const json& p : l.value("properties", json::array()))
      if (p.value("name", "") == "collide" && p.value("value", json()) == true) collide = true;
    if (!collide) continue;
    const json& data = l["data"];
    // Tile data runs row by row from the top left, the same order as solid, so one index serves
    // both. In Tiled a 0 is an empty cell. Layers add up: a cell solid in one stays solid.
    for (size_t i = 0; i < data.size(); ++i)
      if (data[i].get<int>() != 0) g.solid[i] = true;
  }
  return g;
}

// Cells the hero can stand in (it is two tiles tall) and move between: walking, jumping
// and flying take it through any open space.
std::vector<bool> Reachable(const Grid& g, int sx, int sy) {
  std::vector<bool> seen(static_cast<size_t>(g.width * g.height), false);
  // (x, y) is the cell of the hero's feet and y - 1 the one above it, because rows count
  // downwards; both must be free.
  auto open = [&](int x, int y) { return !g.Solid(x, y) && !g.Solid(x, y - 1); };
  std::deque<std::pair<int, int>> todo;
  // A blocked start leaves the queue empty and no cell reached, so each gem then fails its reach
  // check.
  if (open(sx, sy)) todo.push_back({sx, sy});
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    const size_t i = static_cast<size_t>(y * g.width + x);
    // Two neighbours can queue the same cell before it is visited; the second copy is dropped
    // here.
    if (seen[i]) continue;
    seen[i] = true;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    // open() has to come first: it rejects cells outside the map before their index into seen is
    // worked out.
    for (int k = 0; k < 4; ++k)
      if (open(x + dx[k], y + dy[k]) && !seen[static_cast<size_t>((y + dy[k]) * g.width + x + dx[k])])
        todo.push_back({x + dx[k], y + dy[k]});
  }
  return seen;
}

struct Placed {
  std::string name, type;
  double x, y;  // tiles from the map's top-left
};

// Uses the middle of the object's box; a point has no size and stays where it is. With 32-pixel
// tiles, x 64 and width 32 give (64 + 16) / 32 = 2.5, which truncates to column 2. Unlike the
// game's units, y still counts downwards, to match Grid.
Placed Place(const json& o, const json& map) {
  const double tw = map["tilewidth"].get<double>(), th = map["tileheight"].get<double>();
  return {o.value("name", ""), TypeOf(o), (o["x"].get<double>() + o.value("width", 0.0) / 2) / tw,
          (o["y"].get<double>() + o.value("height", 0.0) / 2) / th};
}

class LevelContent : public ::testing::TestWithParam<int> {
 protected:
  std::string Name() const { return "Level" + std::to_string(GetParam()); }
  fs::path MapPath() const { return kRepoAssets / "levels" / (Name() + ".tmj"); }
};

TEST_P(LevelContent, LoadsQuietlyWithWhatTheFrameAndTheCodeLookFor) {
  ASSERT_TRUE(fs::exists(MapPath())) << MapPath();
  ScratchDir dir;
  const RunResult r = RunGame(dir, "--headless --level " + std::to_string(GetParam()) +
                                       " --frames 2 --dump-state " + (dir / "dump.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The search is for the lower-case word anywhere in the output, so one such message fails the
  // level even when the exit code is 0.
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  const json dump = ReadJson(dir / "dump.json");
  for (const char* name : {"Point (0)", "Limit Map", "Information", "Sound Manager", "Touch Overlay", "Effects"})
    EXPECT_NE(FindObject(dump["objects"], std::string(name)), nullptr) << name;
  for (const char* wall : {"Left", "Right", "Top", "Bottom"}) {
    const json* limit = FindObject(dump["objects"], std::string("Limit Map"));
    ASSERT_NE(limit, nullptr);
    EXPECT_NE(FindObject((*limit)["children"], std::string(wall)), nullptr) << wall;
  }
  EXPECT_NE(FindObject(dump["objects"], [](const json& o) { return o.value("tag", "") == "Player"; }), nullptr);
}

TEST_P(LevelContent, SevenGemsAllInsideTheWallsOutOfTheGroundAndWithinReach) {
  const json map = ReadJson(MapPath());
  const Grid grid = SolidCells(map);
  json spawn;
  std::vector<Placed> things, gems;
  int carriers = 0;
  ForEachObject(map["layers"], [&](const json& o) {
    if (o.value("name", "") == "Point (0)") spawn = o;
    const std::string t = TypeOf(o);
    const bool gem = t == "Level/Wishgem";
    // Objects that carry a gem count towards the seven: five free gems and two carriers pass. An
    // enemy that carries one goes into both lists, so it is checked for its place and for reach.
    const bool carrier = t == "Level/Steps" || HasTrueProperty(o, "ThemNgoc.enabled");
    carriers += carrier;
    if (gem || carrier) gems.push_back(Place(o, map));
    if (gem || (t.rfind("Enemies/", 0) == 0 && t != "Enemies/LRPoint")) things.push_back(Place(o, map));
  });
  EXPECT_EQ(static_cast<int>(gems.size()), 7) << carriers << " of them carried";
  ASSERT_TRUE(spawn.is_object()) << "no Point (0)";
  const Placed s = Place(spawn, map);
  const std::vector<bool> reach = Reachable(grid, static_cast<int>(s.x), static_cast<int>(s.y));
  for (const Placed& p : things) {
    SCOPED_TRACE(p.name + " (" + p.type + ")");
    EXPECT_TRUE(p.x > 0 && p.x < grid.width && p.y > 0 && p.y < grid.height) << p.x << ", " << p.y;
    // Solid() is also true outside the map, so an object beyond the walls fails this check as well
    // as the one above.
    EXPECT_FALSE(grid.Solid(static_cast<int>(p.x), static_cast<int>(p.y))) << "inside the ground at " << p.x << ", " << p.y;
  }
  for (const Placed& g : gems) {
    SCOPED_TRACE(g.name + " (" + g.type + ")");
    bool near = false;
    // The hero need not stand in the gem's own cell. For a gem in cell (10, 5), feet in columns 9
    // to 11 and rows 4 to 7 will do; the range goes further down because reach marks the feet and
    // the body extends upwards from them.
    for (int dy = -1; dy <= 2; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = static_cast<int>(g.x) + dx, y = static_cast<int>(g.y) + dy;
        if (x >= 0 && y >= 0 && x < grid.width && y < grid.height && reach[static_cast<size_t>(y * grid.width + x)])
          near = true;
      }
    EXPECT_TRUE(near) << "no way to " << g.x << ", " << g.y;
  }
}

// Range leaves out its end, hence the + 1. The generator names each case after its level, so a
// failure reads Level7 and not a bare index.
INSTANTIATE_TEST_SUITE_P(Every, LevelContent, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
