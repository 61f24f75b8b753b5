// The level's panels in the real binary: pause and the in-level settings driven by the
// back key and taps, the hero held still while a panel is up, and the lose screen's
// restart.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

json Dump(const ScratchDir& dir, const std::string& name) { return json::parse(ReadFile(dir / name)); }

bool Active(const json& dump, const std::string& name) {
  const json* o = FindObject(dump["objects"], name);
  EXPECT_NE(o, nullptr) << name;
  return o && (*o)["active"].get<bool>();
}

double HeroX(const json& dump) {
  const json* hero = FindObject(dump["objects"], "Asc Kairo(Clone)");
  EXPECT_NE(hero, nullptr);
  return hero ? (*hero)["position"][0].get<double>() : 0;
}

// Screen points of the panels' controls (1280x720, the panels centred 10 px below the middle).
constexpr const char* kSettingsButton = "510 470";
constexpr const char* kMusicAtTenth = "630 248";  // a tenth along the music slider
constexpr const char* kApply = "700 512";

// Back pauses (time stops, the controls hide, a held key lets go), the settings open from
// the pause menu and ignore Back, and applying saves the music volume and goes straight
// back to play.
TEST(ScreensPlay, PauseChangeTheMusicInTheSettingsAndPlayOn) {
  ScratchDir dir;
  dir.Write("pause.txt", std::string("20 down D\n") +
                             "40 down Back\n42 up Back\n"
                             "70 tap " +
                             kSettingsButton +
                             "\n"
                             "90 down Back\n92 up Back\n"
                             "110 tap " +
                             kMusicAtTenth +
                             "\n"
                             "130 tap " +
                             kApply +
                             "\n"
                             "170 up D\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --frames 200 --input pause.txt --dump-at 60:paused.json "
                        "--dump-at 100:settings.json --dump-at 128:before.json --dump-at 160:playing.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json paused = Dump(dir, "paused.json");
  EXPECT_EQ(paused["time_scale"].get<double>(), 0);
  EXPECT_TRUE(Active(paused, "Pause Menu"));
  EXPECT_FALSE(Active(paused, "Touch Overlay"));

  const json settings = Dump(dir, "settings.json");
  EXPECT_TRUE(Active(settings, "Settings")) << "Back is ignored while the settings are up";
  EXPECT_FALSE(Active(settings, "Pause Menu"));
  EXPECT_EQ(settings["time_scale"].get<double>(), 0);
  // D stayed held all along, but the hero stood still behind the panels.
  EXPECT_NEAR(HeroX(settings), HeroX(paused), 1e-6);

  const json before = Dump(dir, "before.json");
  const json playing = Dump(dir, "playing.json");
  EXPECT_EQ(playing["time_scale"].get<double>(), 1);
  EXPECT_FALSE(Active(playing, "Settings"));
  EXPECT_FALSE(Active(playing, "Pause Menu")) << "applying returns to play, not to the pause menu";
  EXPECT_TRUE(Active(playing, "Touch Overlay"));
  EXPECT_GT(HeroX(playing), HeroX(before) + 1) << "the held key walks again";
  const json profile = json::parse(ReadFile(dir / "profile" / "profile.json"));
  EXPECT_NEAR(profile["values"]["Music"]["float"].get<double>(), 0.1, 0.02);
}

// Three deaths inside an enemy group empty the hearts; the lose screen's restart loads the
// level afresh at once, with three hearts again.
TEST(ScreensPlay, TheLoseScreensRestartReloadsTheLevel) {
  ScratchDir dir;
  dir.Write("die.txt", "10 down D\n175 up D\n1210 down D\n1375 up D\n2410 down D\n2575 up D\n3660 tap 550 490\n");
  RunResult r = RunGame(dir,
                        "--headless --seed 1 --level 1 --frames 3680 --input die.txt "
                        "--dump-at 3650:lost.json --dump-at 3670:again.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json lost = Dump(dir, "lost.json");
  ASSERT_TRUE(Active(lost, "Lose Menu"));
  EXPECT_FALSE(Active(lost, "Touch Overlay"));
  const json again = Dump(dir, "again.json");
  EXPECT_EQ(again["scene"], "Level1");
  EXPECT_FALSE(Active(again, "Lose Menu"));
  EXPECT_TRUE(Active(again, "Touch Overlay"));
  const json* hero = FindObject(again["objects"], "Asc Kairo(Clone)");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ((*hero)["components"]["HealthManager"]["TotalHeart"].get<int>(), 3);
}

}  // namespace
