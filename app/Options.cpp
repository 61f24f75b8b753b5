/*
 * Declares the command line with CLI11 and turns it into Options. Simple values are bound straight
 * to their fields; the FRAME:PATH lists, the frame limit and the level need a second step once
 * parsing has succeeded. Bad values from either stage end in one handler, which yields the exit
 * code.
 */
#include "app/Options.h"

#include <charconv>

#include <CLI/CLI.hpp>

namespace wg::app {
namespace {

FrameFile ParseFrameFile(const std::string& s) {
  // Splits at the first colon, so the path may hold more: "599:a:b.png" gives frame 599 and path
  // "a:b.png".
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size())
    throw CLI::ValidationError("expected FRAME:PATH, got \"" + s + "\"");
  FrameFile f;
  try {
    size_t used = 0;
    long long n = std::stoll(s.substr(0, colon), &used);
    // stoll stops at the first odd character, so "12x:a.png" uses 2 of 3 characters and is
    // refused.
    if (used != colon || n < 0) throw std::invalid_argument("frame");
    f.frame = static_cast<uint64_t>(n);
  } catch (const std::exception&) {
    throw CLI::ValidationError("expected a frame number before ':' in \"" + s + "\"");
  }
  f.path = s.substr(colon + 1);
  return f;
}

// A whole decimal number that fits 64 bits; CLI11 alone would wrap a longer one.
std::string CheckSeed(const std::string& s) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars takes no sign or leading space here; the end test catches a tail as in "12x".
  if (ec != std::errc() || end != s.data() + s.size())
    return "expected a whole number from 0 to 18446744073709551615";
  // An empty string tells CLI11 the value is valid.
  return "";
}

std::string CheckNotEmpty(const std::string& s) { return s.empty() ? "expected a folder, not an empty name" : ""; }

}  // namespace

int ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Wish Gems: a 2D side-scrolling action game"};
  cli.set_version_flag("--version", "wishgems 0.1");
  std::vector<std::string> shots, dumps;
  long long frames = 0;
  auto* sceneOpt = cli.add_option("--scene", out.scene, "start in the scene NAME");
  cli.add_option("--level", out.level, "start in level N (the scene LevelN)")
      ->check(CLI::Range(1, 999))->excludes(sceneOpt);
  cli.add_flag("--headless", out.headless, "no window and no audio device; exact 1/60 s frames");
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N logic frames")
                        ->check(CLI::Range(1LL, 1LL << 40));
  auto* seedOpt = cli.add_option("--seed", out.seed, "seed of the random generator")->check(CheckSeed);
  cli.add_option("--profile", out.profile, "folder of the saved profile")->check(CheckNotEmpty);
  auto* inputOpt = cli.add_option("--input", out.input, "replay an input script")->check(CLI::ExistingFile);
  cli.add_flag("--autoplay", out.autoplay, "a bot plays the level: exit 0 when it clears it, 1 when not")
      ->excludes(inputOpt);
  cli.add_option("--record", out.record, "record the input played into a script");
  cli.add_option("--screenshot", shots, "save a PNG after frame FRAME (FRAME:PATH)");
  cli.add_option("--dump-at", dumps, "write the state after frame FRAME (FRAME:PATH)");
  cli.add_option("--dump-state", out.dumpState, "write the state after the last frame");
  cli.add_option("--ads", out.ads, "advert stand-in mode: auto-reward, close-early, no-fill or offline")
      ->check(CLI::IsMember({"auto-reward", "close-early", "no-fill", "offline"}));
  try {
    cli.parse(argc, argv);
    // Inside the try because ParseFrameFile throws a CLI11 error, to be reported like one from the
    // parse itself.
    for (auto& s : shots) out.screenshots.push_back(ParseFrameFile(s));
    for (auto& s : dumps) out.dumps.push_back(ParseFrameFile(s));
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  // Without --frames the limit stays empty, which Step takes as no limit, rather than 0.
  if (framesOpt->count()) out.frames = static_cast<uint64_t>(frames);
  out.seedGiven = seedOpt->count() > 0;
  // --level 3 becomes "Level3"; --scene cannot be given with it, so no name is overwritten.
  if (out.level > 0) out.scene = "Level" + std::to_string(out.level);
  return -1;
}

}  // namespace wg::app
