#pragma once
// The command line of the wishgems binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wg::app {

struct FrameFile {
  uint64_t frame = 0;
  std::string path;
};

struct Options {
  std::string scene;              // empty: the first screen of the game
  int level = 0;                  // --level N is --scene LevelN
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many logic frames
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string profile;
  std::string input;
  std::string record;
  std::vector<FrameFile> screenshots;
  std::vector<FrameFile> dumps;
  std::string dumpState;
  std::string ads;
  bool autoplay = false;  // a bot plays the level; the exit code says if it cleared it
};

// Fills `out`; returns an exit code to stop with (help, bad arguments) or -1 to run.
int ParseOptions(int argc, char** argv, Options& out);

}  // namespace wg::app
