/*
 * Runs the real game binary in headless mode and judges it from outside, by exit code, printed
 * output and the JSON state dumps it writes. Each test has its own ScratchDir, puts any scripts or
 * levels there, passes it to RunGame and reads the results back from it. Covered are replaying a
 * script, recording one, refused input and a start without arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

TEST(AppHeadless, ReplaysAnInputScriptAndDumpsTheDocumentedState) {
  ScratchDir dir;
  dir.Write("walk.txt",
            "# walk right for a second, hop twice, then turn\n"
            "0 down D\n5 down Space\n6 up Space\n10 down Space\n11 up Space\n"
            "60 up D\n60 down A\n90 up A\n");
  // Frames count from 0, so a run of 120 ends at frame 119, and the extra dump at 59 catches the
  // walker after 60 steps right, just before the turn.
  RunResult r = RunGame(dir, "--headless --scene Demo --frames 120 --input walk.txt --dump-state out.json "
                             "--dump-at 59:at59.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json out = json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(out["frame"], 119);
  EXPECT_EQ(out["scene"], "Demo");
  EXPECT_EQ(out["time_scale"], 1.0);
  const json* walker = FindObject(out["objects"], "Walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ((*walker)["tag"], "Player");
  EXPECT_EQ((*walker)["active"], true);
  // 60 frames right and 30 left at 6 units a second: 6 - 3.
  EXPECT_NEAR((*walker)["position"][0].get<double>(), 3.0, 1e-3);
  // The mirrored scale shows it facing left, the way it walked last.
  EXPECT_EQ((*walker)["scale"][0], -1.0);
  EXPECT_EQ((*walker)["components"]["DemoWalker"]["Jumps"], 2);
  json at59 = json::parse(ReadFile(dir / "at59.json"));
  EXPECT_EQ(at59["frame"], 59);
  EXPECT_NEAR((*FindObject(at59["objects"], "Walker"))["position"][0].get<double>(), 6.0, 1e-3);
}

TEST(AppHeadless, ARecordedRunReplaysToTheSameState) {
  ScratchDir dir;
  dir.Write("in.txt", "3 down D\n20 down Space\n21 up Space\n40 up D\n41 tap 100 200\n");
  ASSERT_EQ(RunGame(dir, "--headless --scene Demo --frames 50 --seed 7 --input in.txt --record rec.txt "
                         "--dump-state a.json").exitCode, 0);
  // Same seed and same frame count, so the recording is the only input that differs from the first
  // run.
  ASSERT_EQ(RunGame(dir, "--headless --scene Demo --frames 50 --seed 7 --input rec.txt --dump-state b.json").exitCode,
            0);
  // Everything but the frame timings, which are the machine's.
  json a = json::parse(ReadFile(dir / "a.json")), b = json::parse(ReadFile(dir / "b.json"));
  a.erase("frame_stats"), b.erase("frame_stats");
  EXPECT_EQ(a, b);
  // The recording keeps the script's own line format.
  EXPECT_NE(ReadFile(dir / "rec.txt").find("20 down Space"), std::string::npos);
}

TEST(AppHeadless, BadInputAndArgumentsStopTheRunWithAReason) {
  ScratchDir dir;
  dir.Write("bad.txt", "0 down D\n# fine\n5 jump Space\n");
  dir.Write("far.txt", "5 tap 0 1e10\n");
  struct Case {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"--headless --scene Demo --frames 5 --input bad.txt", 2, "bad.txt: line 3: unknown event \"jump\""},
      {"--headless --scene Nowhere --frames 5", 1, "no scene named \"Nowhere\""},
      {"--headless --frames -3", 105, ""},
      {"--headless --screenshot nope.png", 105, "FRAME:PATH"},
      {"--headless --scene Demo --frames 5 --input far.txt", 2, "far.txt: line 1: expected a number from"},
      {"--headless --seed 99999999999999999999", 105, "--seed: expected a whole number"},
      {"--headless --seed -1", 105, "--seed: expected a whole number"},
      {"--headless --profile ''", 105, "--profile: expected a folder"},
  };
  for (auto& c : cases) {
    RunResult r = RunGame(dir, c.args);
    EXPECT_NE(r.exitCode, 0) << c.args;
    // Rows with 105 need only some non-zero code and their text; the others must match exactly.
    if (c.code != 105) {
      EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
    }
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A level whose map has a field of the wrong type does not start: one line names the file
// and the JSON path, and the run ends with exit code 1.
TEST(AppHeadless, ALevelWithABadMapIsRefused) {
  ScratchDir dir;
  fs::create_directories(dir / "assets" / "levels");
  // The 7 stands where a string belongs; the expected path counts array entries from 0, so the
  // first object of the first layer is /layers/0/objects/0.
  dir.Write("assets/levels/Level1.tmj", R"({"width": 4, "height": 2, "tilewidth": 64, "tileheight": 64,
    "layers": [{"type": "objectgroup", "name": "Props", "objects": [{"name": 7}]}]})");
  ::setenv("WG_ASSETS", (dir / "assets").c_str(), 1);
  // WG_ASSETS points the game at the level above; it is unset before the checks so that later
  // tests do not inherit it.
  RunResult r = RunGame(dir, "--headless --level 1 --frames 5");
  ::unsetenv("WG_ASSETS");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Level1.tmj: /layers/0/objects/0/name: expected a string"), std::string::npos) << r.output;
}

TEST(AppHeadless, StartsIntoTheFirstScreenWithoutArguments) {
  ScratchDir dir;
  RunResult r = RunGame(dir, "--headless --frames 30 --dump-state out.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json out = json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(out["frame"], 29);
  // Which scene comes first is left open; it only has to have a name and objects.
  EXPECT_FALSE(out["scene"].get<std::string>().empty());
  EXPECT_FALSE(out["objects"].empty());
}

}  // namespace
