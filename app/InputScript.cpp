#include "app/InputScript.h"

#include <algorithm>
#include <sstream>

namespace wg::app {
namespace {

constexpr int kTapId = 1000;  // taps use a finger id no device uses

InputEvent ParseLine(const std::string& line, const std::string& where) {
  std::istringstream ss(line);
  InputEvent e;
  std::string verb;
  long long frame = -1;
  if (!(ss >> frame) || frame < 0) throw InputScriptError(where + ": expected a frame number");
  e.frame = static_cast<uint64_t>(frame);
  if (!(ss >> verb)) throw InputScriptError(where + ": expected an event after the frame");
  auto key = [&] {
    std::string name;
    ss >> name;
    auto k = KeyFromName(name);
    if (!k) throw InputScriptError(where + ": unknown key \"" + name + "\"");
    e.key = *k;
  };
  auto number = [&](float& v) {
    if (!(ss >> v)) throw InputScriptError(where + ": expected a number");
  };
  auto id = [&] {
    if (!(ss >> e.id) || e.id < 0) throw InputScriptError(where + ": expected a finger id");
  };
  if (verb == "down") e.kind = InputEvent::Kind::Down, key();
  else if (verb == "up") e.kind = InputEvent::Kind::Up, key();
  else if (verb == "tap") e.kind = InputEvent::Kind::Tap, number(e.position.x), number(e.position.y);
  else if (verb == "touch") e.kind = InputEvent::Kind::Touch, id(), number(e.position.x), number(e.position.y);
  else if (verb == "release") e.kind = InputEvent::Kind::Release, id();
  else throw InputScriptError(where + ": unknown event \"" + verb + "\"");
  std::string extra;
  if (ss >> extra) throw InputScriptError(where + ": unexpected \"" + extra + "\"");
  return e;
}

}  // namespace

std::vector<InputEvent> ParseInputScript(std::istream& in, const std::string& sourceName) {
  std::vector<InputEvent> events;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    events.push_back(ParseLine(line, sourceName + ": line " + std::to_string(n)));
  }
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return events;
}

std::vector<InputEvent> LoadInputScript(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw InputScriptError(path.string() + ": cannot be read");
  return ParseInputScript(in, path.string());
}

InputPlayer::InputPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}

void InputPlayer::Apply(uint64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++];
    switch (e.kind) {
      case InputEvent::Kind::Down: Input::SetKey(Input::Source::Script, e.key, true); break;
      case InputEvent::Kind::Up: Input::SetKey(Input::Source::Script, e.key, false); break;
      case InputEvent::Kind::Tap:
        Input::TouchDown(kTapId, e.position);
        Input::TouchUp(kTapId);
        break;
      case InputEvent::Kind::Touch: Input::TouchDown(e.id, e.position); break;
      case InputEvent::Kind::Release: Input::TouchUp(e.id); break;
    }
  }
}

bool InputRecorder::Open(const std::filesystem::path& path) {
  out_.open(path, std::ios::trunc);
  if (out_) out_ << "# recorded input: replay with --input and the same --seed\n";
  return static_cast<bool>(out_);
}

void InputRecorder::Record(uint64_t frame) {
  if (!out_) return;
  for (int k = 0; k < kKeyCount; ++k) {
    Key key = static_cast<Key>(k);
    if (Input::GetKeyDown(key)) out_ << frame << " down " << KeyName(key) << "\n";
    if (Input::GetKeyUp(key)) out_ << frame << " up " << KeyName(key) << "\n";
  }
  for (const Touch& t : Input::Touches()) {
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
      out_ << frame << " touch " << t.id << " " << t.position.x << " " << t.position.y << "\n";
    else if (t.phase == TouchPhase::Ended)
      out_ << frame << " release " << t.id << "\n";
  }
  out_.flush();
}

}  // namespace wg::app
