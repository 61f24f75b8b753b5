#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {
constexpr int kSources = static_cast<int>(Input::Source::Count);
constexpr std::array<std::string_view, kKeyCount> kNames = {"A", "D", "W", "S", "Space", "J",
                                                           "K", "L", "I", "U", "Back"};
struct Finger {
  int id;
  Vec2 pos;
  bool lifted;
  bool isNew;
  bool moved;
  bool reportedEnded = false;
};

struct State {
  std::array<std::array<bool, kKeyCount>, kSources> sourceHeld{};
  std::array<bool, kKeyCount> held{}, down{}, up{};
  std::array<bool, kKeyCount> rawHeld{}, rawDown{};  // as the devices say, panels or not
  std::array<bool, kKeyCount> heldThroughPanel{};     // held while the controls were hidden
  std::array<bool, kKeyCount> wentDown{};  // the keyboard pressed it since the last latch
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
  Vec2 pointer;
  Vec2 hover;
  bool controlsHidden = false;
};

State& S() { return EngineContext::Current().Get<State>(); }

// Kept apart from State: Reset() clears devices, while readers live with their scene.
struct ReaderList {
  std::vector<TouchReader*> readers;
};
std::vector<TouchReader*>& Readers() { return EngineContext::Current().Get<ReaderList>().readers; }

TouchPhase PhaseOf(const Finger& f) {
  if (f.isNew) return TouchPhase::Began;
  if (f.lifted) return TouchPhase::Ended;
  return f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
}
}  // namespace

std::string_view KeyName(Key k) { return kNames[static_cast<int>(k)]; }

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

bool Input::GetKey(Key k) { return S().held[static_cast<int>(k)]; }
bool Input::GetKeyDown(Key k) { return S().down[static_cast<int>(k)]; }
bool Input::GetKeyUp(Key k) { return S().up[static_cast<int>(k)]; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::Touches() { return S().touches; }
Vec2 Input::PointerPosition() { return S().pointer; }

Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

bool Input::IsOverControls(Vec2 pos) {
  for (TouchReader* r : Readers())
    if (r->Covers(pos)) return true;
  return false;
}

void Input::SetKey(Source src, Key k, bool down) {
  S().sourceHeld[static_cast<int>(src)][static_cast<int>(k)] = down;
  // Only keys are tapped faster than a frame; stick directions flicker as each axis arrives.
  if (down && src == Source::Keyboard) S().wentDown[static_cast<int>(k)] = true;
}

void Input::ReleaseAll(Source src) { S().sourceHeld[static_cast<int>(src)].fill(false); }

void Input::SetControlsHidden(bool hidden) { S().controlsHidden = hidden; }
bool Input::ControlsHidden() { return S().controlsHidden; }

bool Input::GetRawKeyDown(Key k) { return S().rawDown[static_cast<int>(k)]; }

bool Input::HeldBySources(int k) {
  for (auto& src : S().sourceHeld)
    if (src[k]) return true;
  return false;
}

void Input::TouchDown(int id, Vec2 pos) {
  auto& f = S().fingers;
  auto it = std::find_if(f.begin(), f.end(), [&](auto& x) { return x.id == id && !x.lifted; });
  if (it == f.end()) {
    f.push_back({id, pos, false, true, false});
  } else {
    it->moved = it->moved || !(it->pos == pos);
    it->pos = pos;
  }
}

void Input::TouchUp(int id) {
  for (auto& x : S().fingers)
    if (x.id == id) x.lifted = true;
}

void Input::SetPointer(Vec2 pos) { S().hover = pos; }

void Input::AddTouchReader(TouchReader* reader) {
  auto& r = Readers();
  if (std::find(r.begin(), r.end(), reader) == r.end()) r.push_back(reader);
}

void Input::RemoveTouchReader(TouchReader* reader) { std::erase(Readers(), reader); }

void Input::BeginFrame() {
  LatchTouches();
  // A copy: a reader may unregister another while it reads.
  const std::vector<TouchReader*> readers = Readers();
  for (TouchReader* r : readers) r->ReadTouches(S().touches);
  LatchKeys();
}

void Input::LatchTouches() {
  State& s = S();
  s.touches.clear();
  for (auto& f : s.fingers) {
    TouchPhase phase = PhaseOf(f);
    s.touches.push_back({f.id, f.pos, phase});
    f.reportedEnded = phase == TouchPhase::Ended;
    f.isNew = false;
    f.moved = false;
  }
  // A finger that began and lifted in one frame shows as Began this frame, Ended the next.
  std::erase_if(s.fingers, [](const Finger& f) { return f.reportedEnded; });
  // The pointer stays where the last touch was until the mouse hovers elsewhere.
  if (!s.touches.empty()) s.hover = s.touches.front().position;
  s.pointer = s.hover;
}

// The key as the devices hold it, panels or not.
bool Input::LatchRaw(int k) {
  State& s = S();
  // A tap between two frames (down and up again) still shows as pressed for a frame.
  const bool raw = HeldBySources(k) || (s.wentDown[k] && !s.rawHeld[k]);
  s.wentDown[k] = false;
  s.rawDown[k] = raw && !s.rawHeld[k];
  s.rawHeld[k] = raw;
  return raw;
}

void Input::LatchKeys() {
  State& s = S();
  for (int k = 0; k < kKeyCount; ++k) {
    const bool raw = LatchRaw(k);
    // The control keys reach the game through the touch-controls layer: none while it hides.
    const bool gated = s.controlsHidden && k != static_cast<int>(Key::Back);
    s.heldThroughPanel[k] = raw && (gated || s.heldThroughPanel[k]);
    const bool now = raw && !gated;
    // A key held since a panel was up comes back held, not pressed: the Space that closed
    // the pause menu does not also jump.
    s.down[k] = now && !s.held[k] && !s.heldThroughPanel[k];
    s.up[k] = !now && s.held[k];
    s.held[k] = now;
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace wg
