// Checks the sprite atlases that wg_artgen writes at build time: every sheet
// the game loads exists, its JSON matches its PNG, and no two frames overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Common.h"
#include "tests/support/RunBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The generated folder sits at <build>/generated; the game binary is inside <build>.
// WG_GENERATED_DIR (or the game's own WG_GENERATED) points elsewhere.
fs::path ArtDir() {
  // A variable that is unset, or whose folder has no art/ui.json, is passed over in favour of the
  // next one; ui.json serves as the mark of an art folder.
  for (const char* var : {"WG_GENERATED_DIR", "WG_GENERATED"})
    if (const char* env = std::getenv(var); env && fs::exists(fs::path(env) / "art" / "ui.json"))
      return fs::path(env) / "art";
#ifdef WG_BINARY
  // Climbs from the binary's folder towards the root and takes the nearest match: for
  // /w/build/bin/game it tries /w/build/bin, /w/build and then /w. The root itself is not tried.
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "ui.json")) return p / "generated" / "art";
#endif
  // An empty path means nothing was found; SetUp turns it into a skip.
  return {};
}

struct SheetSize {
  bool ok = false;
  int w = 0, h = 0, channels = 0;
};

// The header of a QOI file: "qoif", width and height big-endian, channels, colour space.
SheetSize ReadQoiHeader(const fs::path& p) {
  // The buffer is exactly the 14-byte header, so a missing or shorter file sets the stream's fail
  // state and returns with ok false, as a wrong magic does.
  std::ifstream in(p, std::ios::binary);
  unsigned char b[14] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  SheetSize s;
  if (!in || std::string(reinterpret_cast<char*>(b), 4) != "qoif") return s;
  // Reads four bytes with the highest first: 0, 0, 2, 0 gives 2 * 256 = 512.
  auto be = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  s = {true, be(4), be(8), b[12]};
  return s;
}

// Gives a null value for a missing file and a discarded one for malformed JSON, as exceptions are
// turned off. Neither passes is_object(), so that one test covers both.
json ReadAtlas(const fs::path& dir, const std::string& name) {
  std::ifstream in(dir / (name + ".json"));
  if (!in) return json();
  return json::parse(in, nullptr, false);
}

struct PixelRect {
  int x, y, w, h;
};

PixelRect FrameRect(const json& f) {
  const json& r = f.at("frame");
  return {r.at("x").get<int>(), r.at("y").get<int>(), r.at("w").get<int>(), r.at("h").get<int>()};
}

class GeneratedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ArtDir();
    if (dir_.empty()) {
      GTEST_SKIP() << "no generated art found; build the wg_generated target first";
    }
  }
  // Goes by the folder's contents and not by ExpectedTags, so an atlas that no list names is still
  // checked.
  std::vector<std::string> AllAtlases() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    return names;
  }
  fs::path dir_;
};

const std::vector<std::string> kHeroes = {"BaseKairo", "AscKairo", "Rysen", "AscRysen", "Tobin", "AscTobin",
                                          "AscReltar", "AscbReltar", "Harrow", "AscHarrow", "AscgKairo", "AscbKairo",
                                          "Asc4Zephon", "AscZephon", "Asc3Miraxo", "AscMiraxo"};
using wg::test::kRepoAssets;

// Every enemy kind of the kinds data: each has its own atlas.
std::vector<std::string> EnemyKindNames() {
  // A missing or malformed file ends as an empty list here; ExpectedTags reports it.
  std::ifstream in(kRepoAssets / "enemy-kinds.json");
  const json doc = json::parse(in, nullptr, false);
  std::vector<std::string> out;
  if (doc.is_object())
    for (const json& k : doc.value("kinds", json::array())) out.push_back(k.value("name", ""));
  return out;
}
const std::vector<std::string> kHeroStates = {"Idle", "Walk", "Jump up", "Jump down", "Jump end", "Attack1", "Attack2",
                                              "Attack3", "Attack4", "Attack5", "Charge", "Defend", "hit", "Dead", "Fly"};
const std::vector<std::string> kEnemyStates = {"Idle", "Walk", "Attack1", "Attack2", "Skill1", "Skill2", "hit", "Dead"};

// Atlas name -> tags the game asks for by name.
std::map<std::string, std::vector<std::string>> ExpectedTags() {
  std::map<std::string, std::vector<std::string>> m;
  for (const std::string& h : kHeroes) m["hero_" + h] = kHeroStates, m["aura_" + h] = {"Loop"};
  const std::vector<std::string> enemies = EnemyKindNames();
  // Without this check an empty list would drop the enemy atlases from the test unnoticed. It is
  // an EXPECT because ASSERT needs a function that returns void.
  EXPECT_FALSE(enemies.empty()) << "assets/enemy-kinds.json lists no kind";
  for (const std::string& e : enemies) m["enemy_" + e] = kEnemyStates;
  m["bird"] = {"Fly", "Explode"};
  m["dragon"] = {"Fly", "Dive", "hit", "Dead"};
  for (const char* theme : {"grass", "temple", "lava"})
    for (int layer = 0; layer < 3; ++layer) m[std::string("bg_") + theme + "_" + std::to_string(layer)] = {"Layer"};
  m["tiles"] = {"grass_top", "grass_middle", "temple_top_left", "lava_platform_mid", "Fire"};
  m["ui"] = {"btn_pause", "btn_sound_off", "joystick_base", "joystick_knob", "button_J", "button_jump", "bar_health", "gem", "heart"};
  m["effects"] = {"Trung don", "Dust", "Xet", "Explosion", "Black", "White flash", "Tension lines"};
  return m;
}

TEST_F(GeneratedArt, EveryAtlasTheGameNamesHasItsTags) {
  for (const auto& [name, tags] : ExpectedTags()) {
    json a = ReadAtlas(dir_, name);
    ASSERT_TRUE(a.is_object()) << name << ".json missing or unreadable";
    std::set<std::string> have;
    // On this non-const value a missing key yields null, which loops zero times, so an atlas
    // without frameTags fails below tag by tag. Tags beyond the expected ones pass.
    for (const json& t : a["meta"]["frameTags"]) have.insert(t.at("name").get<std::string>());
    for (const std::string& t : tags) EXPECT_TRUE(have.count(t)) << name << " lacks tag \"" << t << "\"";
  }
}

TEST_F(GeneratedArt, JsonMatchesItsSheet) {
  for (const std::string& name : AllAtlases()) {
    json a = ReadAtlas(dir_, name);
    ASSERT_TRUE(a.is_object()) << name;
    const json& meta = a.at("meta");
    EXPECT_EQ(meta.at("image").get<std::string>(), name + ".qoi");
    EXPECT_EQ(meta.at("ppu").get<int>(), 64) << name;
    SheetSize sheet = ReadQoiHeader(dir_ / (name + ".qoi"));
    ASSERT_TRUE(sheet.ok) << name << ".qoi is not a QOI image";
    EXPECT_EQ(sheet.w, meta["size"]["w"].get<int>()) << name;
    EXPECT_EQ(sheet.h, meta["size"]["h"].get<int>()) << name;
    EXPECT_LE(sheet.w, 4096) << name;
    EXPECT_LE(sheet.h, 4096) << name;
    EXPECT_EQ(sheet.channels, 4) << name << " is not RGBA";
  }
}

TEST_F(GeneratedArt, FramesLieInsideTheSheetAndNeverTouch) {
  for (const std::string& name : AllAtlases()) {
    json a = ReadAtlas(dir_, name);
    int w = a["meta"]["size"]["w"], h = a["meta"]["size"]["h"];
    std::vector<PixelRect> rects;
    for (const json& f : a.at("frames")) rects.push_back(FrameRect(f));
    for (size_t i = 0; i < rects.size(); ++i) {
      const PixelRect& r = rects[i];
      // Leaves a free pixel on every side: in a sheet 128 wide a frame at x 1 may be 126 wide, as
      // 1 + 126 = 127 is below 128, but not 127.
      EXPECT_TRUE(r.x >= 1 && r.y >= 1 && r.w > 0 && r.h > 0 && r.x + r.w < w && r.y + r.h < h)
          << name << " frame " << i << " is not inside the sheet with a border";
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const PixelRect& q = rects[j];  // at least one transparent pixel between frames
        // Strict comparisons demand the gap: a frame at x 1 with width 10 covers columns 1 to 10,
        // so a neighbour at 11 fails and one at 12 passes. One separated axis is enough.
        bool apart = r.x + r.w < q.x || q.x + q.w < r.x || r.y + r.h < q.y || q.y + q.h < r.y;
        EXPECT_TRUE(apart) << name << ": frames " << i << " and " << j << " overlap or touch";
      }
    }
  }
}

TEST_F(GeneratedArt, FrameNamesFollowTheirTags) {
  for (const std::string& name : AllAtlases()) {
    json a = ReadAtlas(dir_, name);
    const json& frames = a.at("frames");
    size_t covered = 0;
    for (const json& t : a["meta"]["frameTags"]) {
      // Both ends are inclusive: from 4 to 6 expects the frames tag/0, tag/1 and tag/2 and adds 3
      // to covered.
      int from = t.at("from"), to = t.at("to");
      ASSERT_TRUE(from >= 0 && from <= to && to < static_cast<int>(frames.size())) << name;
      EXPECT_EQ(t.at("direction"), "forward");
      for (int i = from; i <= to; ++i) {
        const json& f = frames[static_cast<size_t>(i)];
        EXPECT_EQ(f.at("filename").get<std::string>(), t.at("name").get<std::string>() + "/" + std::to_string(i - from))
            << name;
        EXPECT_GT(f.at("duration").get<int>(), 0) << name;
        float px = f["pivot"]["x"], py = f["pivot"]["y"];
        EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1) << name;
      }
      covered += static_cast<size_t>(to - from + 1);
    }
    // A frame claimed by two differently named tags already fails the filename check, so a
    // difference here points to frames that no tag claims.
    EXPECT_EQ(covered, frames.size()) << name << ": frames outside every tag";
  }
}

// Characters are drawn in fixed cells, so a state can switch without jitter.
TEST_F(GeneratedArt, CharacterFramesShareOneSize) {
  for (const std::string& name : AllAtlases()) {
    // rfind(prefix, 0) is 0 for a name that starts with the prefix and npos otherwise, so a
    // nonzero result means no match. hero_Rysen stops at the first term and is checked; tiles
    // passes them all and is skipped.
    if (name.rfind("hero_", 0) && name.rfind("enemy_", 0) && name.rfind("aura_", 0) && name != "bird" && name != "dragon")
      continue;
    json a = ReadAtlas(dir_, name);
    // Frame 0 is the measure for its own atlas only, so enemies may differ in size from each
    // other; heroes are held to 128 by 128 below.
    PixelRect first = FrameRect(a.at("frames").at(0));
    for (const json& f : a["frames"]) {
      PixelRect r = FrameRect(f);
      EXPECT_TRUE(r.w == first.w && r.h == first.h) << name << " " << f["filename"];
    }
    if (name.rfind("hero_", 0) == 0) {
      EXPECT_TRUE(first.w == 128 && first.h == 128) << name;
    }
  }
}

}  // namespace

#ifdef WG_ARTGEN
// A kind described only in the art data, without a place in "order", is drawn too, with the
// tags its clips name.
TEST(ArtgenDescriptions, AnEnemyDescribedOnlyInTheDataIsDrawn) {
  const wg::test::ScratchDir dir;
  // Works on a copy, so the repository's own art data stays unchanged.
  fs::copy(kRepoAssets / "art", dir / "art", fs::copy_options::recursive);
  json enemies = json::parse(std::ifstream(dir / "art" / "enemies.json"));
  // Brakkus is Gorm with one colour set anew, so it inherits Gorm's clips and with them the tags
  // checked at the end.
  json entry = enemies.at("entries").at("Gorm");
  entry["colors"]["rock"] = "#4a6a8a";
  enemies["entries"]["Brakkus"] = entry;
  // The temporary stream closes at the end of this statement, so the file is written out before
  // the tool reads it.
  std::ofstream(dir / "art" / "enemies.json") << enemies.dump();
  const std::string cmd = std::string("'") + WG_ARTGEN + "' '" + (dir / "art").string() + "' '" +
                          (dir / "out").string() + "' --only enemy_Brakkus -j 2 > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const json a = ReadAtlas(dir / "out", "enemy_Brakkus");
  ASSERT_TRUE(a.is_object()) << "enemy_Brakkus.json was not drawn";
  std::set<std::string> have;
  for (const json& t : a["meta"]["frameTags"]) have.insert(t.at("name").get<std::string>());
  for (const std::string& t : kEnemyStates) EXPECT_TRUE(have.count(t)) << t;
}
#endif
