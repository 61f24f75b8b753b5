#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

const json* Root(const json& dump, const std::string& name) {
  for (auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

int CountNamed(const json& objects, const std::string& name) {
  return CountObjects(objects, [&](const json& o) { return o["name"] == name; });
}

// The level plays its music; a jump from the ground plays the jump on source 0 and the
// take-off dust on source 1 and leaves a dust cloud where the hero stood.
TEST(LevelSound, JumpsPlayTheirClipsOnTheirSourcesAndMakeDust) {
  ScratchDir dir;
  dir.Write("jump.txt", "30 down Space\n31 up Space\n");
  RunResult r = RunGame(dir, "--headless --level 1 --frames 40 --input jump.txt --dump-at 32:after.json "
                             "--dump-at 20:before.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json before = json::parse(ReadFile(dir / "before.json"));
  json after = json::parse(ReadFile(dir / "after.json"));
  const json* music = Root(after, "Main Audio");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ((*music)["components"]["AudioSource"]["clip"], "music_level");
  EXPECT_EQ((*music)["components"]["AudioSource"]["isPlaying"], true);
  EXPECT_EQ((*music)["components"]["AudioSource"]["loop"], true);
  const json* sm = Root(after, "Sound Manager");
  ASSERT_NE(sm, nullptr);
  const json& sources = (*sm)["components"];
  EXPECT_EQ(sources["AudioSource"]["clip"], "jump");
  EXPECT_EQ(sources["AudioSource"]["isPlaying"], true);
  EXPECT_EQ(sources["AudioSource#2"]["clip"], "dust");
  EXPECT_GE(CountNamed(after["objects"], "Dust jump(Clone)"), 1);
  // Before the jump the sources had not played the jump yet.
  const json& early = (*Root(before, "Sound Manager"))["components"];
  EXPECT_NE(early["AudioSource"]["clip"], "jump");
}

}  // namespace
