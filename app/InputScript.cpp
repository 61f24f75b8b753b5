/*
 * Reads input scripts into events, plays them back by frame and writes new ones from live play.
 * Parsing checks each line strictly, then sorts by frame, an order InputPlayer relies on as it
 * moves a single index forward. InputRecorder writes the same line format the parser reads, so its
 * output can serve as a script.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/runtime/Printable.h"

namespace wg::app {
namespace {

constexpr int kTapId = 1000;  // taps use a finger id no device uses
// A script line, a script and a coordinate far beyond anything recorded from play.
constexpr size_t kMaxLine = 256;
constexpr size_t kMaxEvents = 1'000'000;
constexpr float kMaxCoordinate = 100000;  // logical pixels; the screen is 1280 x 720
constexpr long long kMaxFrame = 1LL << 40;
constexpr int kMaxFingerId = 65535;

InputEvent ParseLine(const std::string& line, const std::string& where) {
  std::istringstream ss(line);
  InputEvent e;
  std::string verb;
  long long frame = -1;
  // Read as a signed number so that -5 is refused here; an unsigned read would wrap it to a huge
  // frame.
  if (!(ss >> frame) || frame < 0 || frame > kMaxFrame) throw InputScriptError(where + ": expected a frame number");
  e.frame = static_cast<uint64_t>(frame);
  if (!(ss >> verb)) throw InputScriptError(where + ": expected an event after the frame");
  auto key = [&] {
    std::string name;
    ss >> name;
    auto k = KeyFromName(name);
    if (!k) throw InputScriptError(where + ": unknown key \"" + Printable(name) + "\"");
    e.key = *k;
  };
  auto number = [&](float& v) {
    if (!(ss >> v) || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
      throw InputScriptError(where + ": expected a number from -100000 to 100000");
  };
  auto id = [&] {
    if (!(ss >> e.id) || e.id < 0 || e.id > kMaxFingerId)
      throw InputScriptError(where + ": expected a finger id from 0 to 65535");
  };
  // The commas run left to right, so the words of "tap 640 360" land in x, then y.
  if (verb == "down") e.kind = InputEvent::Kind::Down, key();
  else if (verb == "up") e.kind = InputEvent::Kind::Up, key();
  else if (verb == "tap") e.kind = InputEvent::Kind::Tap, number(e.position.x), number(e.position.y);
  else if (verb == "touch") e.kind = InputEvent::Kind::Touch, id(), number(e.position.x), number(e.position.y);
  else if (verb == "release") e.kind = InputEvent::Kind::Release, id();
  else throw InputScriptError(where + ": unknown event \"" + Printable(verb) + "\"");
  std::string extra;
  if (ss >> extra) throw InputScriptError(where + ": unexpected \"" + Printable(extra) + "\"");
  return e;
}

}  // namespace

std::vector<InputEvent> ParseInputScript(std::istream& in, const std::string& sourceName) {
  std::vector<InputEvent> events;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = sourceName + ": line " + std::to_string(n);
    size_t hash = line.find('#');
    // The comment goes first, so a long remark does not count toward the 256 characters: "12 down
    // A # start" leaves "12 down A ".
    if (hash != std::string::npos) line.resize(hash);
    if (line.size() > kMaxLine) throw InputScriptError(where + ": longer than 256 characters");
    if (line.find('\0') != std::string::npos) throw InputScriptError(where + ": holds a NUL byte");
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (events.size() >= kMaxEvents) throw InputScriptError(where + ": more than 1000000 events");
    events.push_back(ParseLine(line, where));
  }
  // Stable, so events of one frame keep their order in the file; an up written after its down
  // stays after it.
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
  // Events of earlier frames still waiting are sent too, so a skipped frame number delays its
  // input and does not lose it. Calls need rising frame numbers, as next_ does not go back.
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
  // The leading # makes the parser skip this line.
  if (out_) out_ << "# recorded input: replay with --input and the same --seed\n";
  return static_cast<bool>(out_);
}

void InputRecorder::Record(uint64_t frame) {
  if (!out_) return;
  for (int k = 0; k < kKeyCount; ++k) {
    Key key = static_cast<Key>(k);
    // Down comes before up, so a key pressed and let go within one frame replays in that order.
    if (Input::GetKeyDown(key)) out_ << frame << " down " << KeyName(key) << "\n";
    if (Input::GetKeyUp(key)) out_ << frame << " up " << KeyName(key) << "\n";
  }
  // The format has no move event, so a moved finger is written as another touch with the same id.
  for (const Touch& t : Input::Touches()) {
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
      out_ << frame << " touch " << t.id << " " << t.position.x << " " << t.position.y << "\n";
    else if (t.phase == TouchPhase::Ended)
      out_ << frame << " release " << t.id << "\n";
  }
  // Flushed each frame, so a run that ends abruptly keeps the frames before it.
  out_.flush();
}

}  // namespace wg::app
