// The frame-time figures in state dumps, headless and in a window on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

// Environment variables for one test, put back afterwards.
class ScopedEnvVars {
 public:
  void Set(const char* name, const char* value) {
    // getenv may return a pointer that the next setenv invalidates, so the old value is copied
    // into saved_ before the variable changes. The had flag keeps "unset" apart from "set to an
    // empty string".
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? old : "", old != nullptr});
    setenv(name, value, 1);
  }
  ~ScopedEnvVars() {
    // Newest first: if one name was set twice, the later entry holds the first override, and only
    // the oldest entry holds the value from before the test, so that one must be written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->had ? (void)setenv(it->name.c_str(), it->value.c_str(), 1) : (void)unsetenv(it->name.c_str());
  }

 private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

json StatsOf(const ScratchDir& dir) { return json::parse(ReadFile(dir / "out.json")).at("frame_stats"); }

void ExpectEveryFigure(const json& s) {
  for (const char* key : {"fps", "run_fps", "cpu_ms", "logic_ms", "physics_ms", "render_ms", "present_ms"}) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the next line from
    // reading a key that is absent.
    ASSERT_TRUE(s.contains(key)) << key;
    EXPECT_GE(s[key].get<double>(), 0) << key;
  }
  // Checked for presence only, since these are not all numbers (renderer is a string) and the
  // tests compare the values they care about themselves.
  for (const char* key : {"objects", "bodies", "logic_frames", "presents", "dropped_steps", "renderer"})
    EXPECT_TRUE(s.contains(key)) << key;
}

TEST(FrameStatsDump, HeadlessRunsCountLogicFramesAndPresentNothing) {
  ScratchDir dir;
  ASSERT_EQ(RunGame(dir, "--headless --scene Demo --frames 30 --dump-state out.json").exitCode, 0);
  const json s = StatsOf(dir);
  ExpectEveryFigure(s);
  EXPECT_EQ(s["logic_frames"], 30);
  EXPECT_EQ(s["presents"], 0);
  EXPECT_EQ(s["render_ms"], 0.0);
  EXPECT_GE(s["objects"].get<int>(), 2);
}

TEST(FrameStatsDump, AWindowDrawsNoMoreFramesThanItRunsLogic) {
  ScopedEnvVars env;
  env.Set("DISPLAY", ":wg-none");  // any value: the dummy driver needs no server
  env.Set("SDL_VIDEODRIVER", "dummy");
  env.Set("SDL_AUDIODRIVER", "dummy");
  env.Set("WG_RENDERER", "software");
  ScratchDir dir;
  RunResult r = RunGame(dir, "--scene Demo --frames 20 --dump-state out.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json s = StatsOf(dir);
  ExpectEveryFigure(s);
  EXPECT_EQ(s["renderer"], "software");
  EXPECT_EQ(s["logic_frames"], 20);
  // At least one present shows the window path ran; the upper bound is the 20 logic frames asked
  // for.
  EXPECT_GE(s["presents"].get<int>(), 1);
  EXPECT_LE(s["presents"].get<int>(), 20);
}

}  // namespace
