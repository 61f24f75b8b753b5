// The level's panels in the real binary: pause and the in-level settings driven by the
// back key and taps, the hero held still while a panel is up, the lose screen's restart
// and its continue through a rewarded advert. Played on a copy of Level1 without enemies
// and with a kill zone four tiles ahead of the start: a hero who keeps walking right dies
// there, revives at the start, and walks into it again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/screens_levels.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;

namespace {

void KillZoneAhead(screens_e2e::LevelCopy& level) {
  level.Place("Level/CheckDead", 6);  // six tiles wide: it starts three tiles ahead
  level.Write();
}

// D pressed again and again from `from` to `to`: the death's interstitial takes the keys
// while it shows, so a key held from before would stay let go.
std::string WalkRight(int from, int to) {
  std::string s;
  for (int f = from; f <= to; f += 60) s += std::to_string(f) + " down D\n";
  return s + std::to_string(to + 20) + " up D\n";
}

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
  screens_e2e::LevelCopy level(dir);
  level.Write();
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

// Three deaths empty the hearts; the lose screen's restart loads the level afresh at once,
// with three hearts again.
TEST(ScreensPlay, TheLoseScreensRestartReloadsTheLevel) {
  ScratchDir dir;
  screens_e2e::LevelCopy level(dir);
  KillZoneAhead(level);
  dir.Write("die.txt", WalkRight(10, 300) + "360 tap 550 490\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --frames 380 --input die.txt --dump-at 350:lost.json "
                        "--dump-at 370:again.json");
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

// The whole round: pause, turn the music down in the settings and play on; die three
// times; continue through a rewarded advert (pressed twice: the first press may land on
// the last death's interstitial); then leave for the main menu from the pause menu.
TEST(ScreensPlay, PauseSettingsThreeDeathsContinueThroughAnAdvertAndLeave) {
  ScratchDir dir;
  screens_e2e::LevelCopy level(dir);
  KillZoneAhead(level);
  dir.Write("round.txt", std::string("30 down Back\n32 up Back\n") + "60 tap " + kSettingsButton + "\n80 tap " +
                             kMusicAtTenth + "\n100 tap " + kApply + "\n" + WalkRight(130, 430) +
                             "500 tap 640 350\n620 tap 640 350\n"
                             "1020 down Back\n1022 up Back\n1050 tap 770 470\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --ads auto-reward --frames 1160 --input round.txt "
                        "--dump-at 120:resumed.json --dump-at 490:lost.json --dump-at 1000:revived.json "
                        "--dump-at 1150:menu.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json resumed = Dump(dir, "resumed.json");
  EXPECT_EQ(resumed["time_scale"].get<double>(), 1);
  EXPECT_TRUE(Active(resumed, "Touch Overlay"));

  const json lost = Dump(dir, "lost.json");
  ASSERT_TRUE(Active(lost, "Lose Menu"));
  EXPECT_TRUE(Active(lost, "Continue"));

  const json revived = Dump(dir, "revived.json");
  EXPECT_FALSE(Active(revived, "Lose Menu"));
  EXPECT_FALSE(Active(revived, "Continue")) << "one advert revival a level";
  EXPECT_TRUE(Active(revived, "Touch Overlay"));
  const json* hero = FindObject(revived["objects"], "Asc Kairo(Clone)");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ((*hero)["components"]["HealthManager"]["TotalHeart"].get<int>(), 1);
  EXPECT_FALSE((*hero)["components"]["HealthManager"]["IsDead"].get<bool>());

  const json menu = Dump(dir, "menu.json");
  EXPECT_EQ(menu["scene"], "Main Scene");
  EXPECT_EQ(menu["time_scale"].get<double>(), 1);
  const json profile = json::parse(ReadFile(dir / "profile" / "profile.json"));
  EXPECT_NEAR(profile["values"]["Music"]["float"].get<double>(), 0.1, 0.02);
}

// Keys alone work the pause menu: Back pauses, S puts the focus on "resume", Space
// presses it; the hero never jumps behind the menu.
TEST(ScreensPlay, ThePauseMenuAnswersTheKeyboard) {
  ScratchDir dir;
  screens_e2e::LevelCopy level(dir);
  level.Write();
  dir.Write("keys.txt", "30 down Back\n32 up Back\n60 down S\n62 up S\n80 down Space\n82 up Space\n");
  RunResult r = RunGame(dir,
                        "--headless --level 1 --frames 120 --input keys.txt --dump-at 70:paused.json "
                        "--dump-at 110:playing.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Active(Dump(dir, "paused.json"), "Pause Menu"));
  const json playing = Dump(dir, "playing.json");
  EXPECT_EQ(playing["time_scale"].get<double>(), 1);
  EXPECT_FALSE(Active(playing, "Pause Menu"));
  EXPECT_TRUE(Active(playing, "Touch Overlay"));
  const json* hero = FindObject(playing["objects"], "Asc Kairo(Clone)");
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE((*hero)["components"]["Controller"]["IsJump"].get<bool>()) << "the Space that resumed is the menu's";
}

}  // namespace
