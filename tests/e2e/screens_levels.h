#pragma once
// A copy of the game's assets whose Level1 is rebuilt for one end-to-end test of the level
// panels: its ground, walls and start only, and the test's own objects placed a number of
// tiles right of "Point (0)" at the height the hero stands. The binary
// reads the copy through WG_ASSETS while the object lives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace screens_e2e {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelCopy {
 public:
  static constexpr double kTile = 64;
  static constexpr double kStandBelowSpawn = 10;  // pixels: where a standing hero's middle is

  explicit LevelCopy(const wg::test::ScratchDir& dir) : root_(dir / "assets") {
    fs::copy(Source(), root_, fs::copy_options::recursive);
    map_ = json::parse(std::ifstream(root_ / "levels" / "Level1.tmj"));
    json layer = {{"name", "Test Objects"}, {"type", "objectgroup"}, {"objects", json::array()}};
    // The ground, the walls and the start stay; every other object layer (enemies, hazards,
    // pickups, zones and whatever links them) goes.
    json kept = json::array();
    for (auto& l : map_["layers"]) {
      if (l.contains("objects")) {
        for (auto& o : l["objects"])
          if (o["name"] == "Point (0)") spawn_ = o;
        if (l["name"] != "Limit Map" && !HasSpawn(l)) continue;
      }
      kept.push_back(l);
    }
    map_["layers"] = kept;
    map_["layers"].push_back(layer);
    ::setenv("WG_ASSETS", root_.c_str(), 1);
  }
  ~LevelCopy() { ::unsetenv("WG_ASSETS"); }

  // A copy of `templ` `tiles` to the right of the start.
  void Place(const std::string& templ, double tiles) {
    json& objects = map_["layers"].back()["objects"];
    objects.push_back({{"id", 9000 + static_cast<int>(objects.size())},
                       {"name", templ.substr(templ.find('/') + 1) + " (" + std::to_string(objects.size()) + ")"},
                       {"type", templ},
                       {"x", spawn_["x"].get<double>() + kTile * tiles},
                       {"y", spawn_["y"].get<double>() + kStandBelowSpawn},
                       {"point", true}});
  }
  // Writes Level1 and, when asked, the same map as Level2.
  void Write(bool alsoLevel2 = false) const {
    std::ofstream(root_ / "levels" / "Level1.tmj") << map_.dump(1);
    if (alsoLevel2) std::ofstream(root_ / "levels" / "Level2.tmj") << map_.dump(1);
  }

 private:
  static bool HasSpawn(const json& layer) {
    for (const auto& o : layer["objects"])
      if (o["name"] == "Point (0)") return true;
    return false;
  }

  static fs::path Source() { return fs::path(WG_TEST_FIXTURES) / ".." / ".." / "assets"; }

  fs::path root_;
  json map_, spawn_;
};

}  // namespace screens_e2e
