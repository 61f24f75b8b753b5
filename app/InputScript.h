#pragma once
// Input scripts: one event a line, replayed into the logical controls at the start of
// their frame, and recorded from play so a run can be replayed exactly.
//   <frame> down <KEY> | <frame> up <KEY> | <frame> tap <x> <y>
//   <frame> touch <id> <x> <y> | <frame> release <id>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace wg::app {

struct InputEvent {
  enum class Kind { Down, Up, Tap, Touch, Release };
  uint64_t frame = 0;
  Kind kind = Kind::Down;
  Key key = Key::A;
  int id = 0;
  Vec2 position;
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole script; throws InputScriptError naming the line of the first bad one.
std::vector<InputEvent> ParseInputScript(std::istream& in, const std::string& sourceName);
std::vector<InputEvent> LoadInputScript(const std::filesystem::path& path);

// Feeds the events of one frame into wg::Input (as the script source).
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<InputEvent> events);
  void Apply(uint64_t frame);
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

// Writes what the logical controls did each frame, after Input::BeginFrame.
class InputRecorder {
 public:
  bool Open(const std::filesystem::path& path);
  void Record(uint64_t frame);

 private:
  std::ofstream out_;
};

}  // namespace wg::app
