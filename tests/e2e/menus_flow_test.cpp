// The shipped game from its first screen: boot, the main menu, free coins through the
// rewarded advert, a hero bought and chosen in the store, level 1 through the loading
// screen, back to the menu from the pause menu, and what the profile kept. Also the
// first-run messages: an unknown --ads mode and a machine with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

int ProfileInt(const json& profile, const std::string& key) {
  const json& v = profile["values"];
  // -1 marks a key that was never saved, so a check for 0 also proves that the game wrote the key.
  return v.contains(key) ? v[key]["int"].get<int>() : -1;
}

// Taps in logical pixels at the places the main menu's scene puts its buttons.
constexpr const char* kFlow = R"(# free coins: headless, the rewarded advert runs to its end by itself
40 tap 940 325
430 tap 640 475
# the store: buy Asc Rysen, answer yes, then select it, then close
480 tap 940 165
540 tap 500 457
580 tap 505 475
640 tap 500 457
680 tap 1095 117
# level select: level 1
740 tap 940 70
800 tap 340 245
# in the level: pause, then home
900 down Back
901 up Back
940 tap 770 470
)";

TEST(MenusFlow, BootToTheStoreToLevelOneAndBackToTheMenu) {
  ScratchDir dir;
  dir.Write("flow.txt", kFlow);
  // The dump frames depend on the script's taps. Frame 415 lies after the advert begun at 40 and
  // before the tap at 430; 880 is 80 frames after level 1 is tapped and 20 before Back. Moving a
  // tap means moving the dumps and screenshots around it.
  RunResult r = RunGame(dir,
                        "--headless --seed 3 --frames 1100 --input flow.txt --dump-at 20:menu.json "
                        "--dump-at 415:coins.json --dump-at 880:level.json --dump-state end.json "
                        "--screenshot 20:menu.png --screenshot 200:advert.png --screenshot 415:box.png "
                        "--screenshot 660:store.png --screenshot 790:levels.png --screenshot 816:loading.png "
                        "--screenshot 880:level.png "
                        "--screenshot 1090:back.png");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Dump(dir, "menu.json")["scene"], "Main Scene") << "the boot scene hands over at once";

  const json coins = Dump(dir, "coins.json");
  const json* box = FindObject(coins["objects"], "Msgbox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->at("components")["Msgbox"]["IsShow"].get<bool>()) << "the reward's message is up";

  const json level = Dump(dir, "level.json");
  EXPECT_EQ(level["scene"], "Level1");
  EXPECT_NE(FindObject(level["objects"], "Asc Rysen(Clone)"), nullptr) << "the chosen hero plays";

  EXPECT_EQ(Dump(dir, "end.json")["scene"], "Main Scene");
  // Read after the game has exited, so this is what was really written to disk, not the state in
  // memory.
  const json profile = json::parse(ReadFile(dir / "profile" / "profile.json"));
  EXPECT_EQ(ProfileInt(profile, "Coins"), 0) << "1000 earned, 1000 paid";
  EXPECT_EQ(ProfileInt(profile, "ActiveAsc Rysen"), 1);
  EXPECT_EQ(profile["values"]["CurrentCharacter"]["string"], "Asc Rysen");
  EXPECT_EQ(ProfileInt(profile, "isPlayed"), 1);
  const int cooldown = ProfileInt(profile, "CoolDownFreeCoins");
  // Only 41 to 59 pass: the countdown has started but is far from over. A key that was never saved
  // reads as -1 and fails here.
  EXPECT_GT(cooldown, 40);
  EXPECT_LT(cooldown, 60);
  // A rough sign that something was drawn, as a PNG of one flat colour packs down very small; the
  // picture itself is not compared.
  for (const char* shot : {"menu.png", "advert.png", "box.png", "store.png", "levels.png", "loading.png", "level.png", "back.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
}

TEST(MenusFlow, AnUnknownAdvertModeIsRefusedByName) {
  ScratchDir dir;
  RunResult r = RunGame(dir, "--headless --frames 5 --ads sometimes");
  // The run must fail, and the message has to name both the option and a mode that would have
  // worked.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("--ads"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("auto-reward"), std::string::npos) << r.output;
}

TEST(MenusFlow, WithoutADisplayTheGameSaysHowToRunHeadless) {
  ScratchDir dir;
  // Started through the shell so that env -u can take both display variables away from this one
  // process, leaving the test's own environment alone. The cd puts the profile and out.txt in the
  // scratch folder, and 2>&1 after the redirect sends both streams to that file.
  const std::string cmd = "cd '" + dir.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" WG_BINARY
                          "' --profile p --frames 5 >out.txt 2>&1";
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS means something only after a
  // normal exit, so a crash stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  const std::string out = ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
