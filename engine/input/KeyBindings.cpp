/*
 * Lays the player's own key and button codes over the default tables from DeviceMap. Both devices
 * share the same helpers: Resolve turns a code into an action, Bind stores a choice, and Encode
 * and Decode carry the choices as text. A capture is a small state machine: BeginCapture arms it,
 * and the next suitable Offer call disarms it and may bind. All of it lives in one State per
 * engine context, whose version rises with every change.
 */
#include "engine/input/KeyBindings.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <span>
#include <utility>

#include "engine/input/DeviceMap.h"
#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

// Marks "no own binding". Decode and OfferKeycode turn negative codes away, so neither stores one
// as a choice.
constexpr int32_t kNone = -1;

struct State {
  std::array<int32_t, kKeyCount> keys;
  std::array<int32_t, kKeyCount> buttons;
  std::optional<Key> capture;
  // Means something only while `capture` is set; it keeps its last value afterwards.
  BindDevice device = BindDevice::Keyboard;
  int version = 0;
  State() { Clear(); }
  void Clear() {
    keys.fill(kNone);
    buttons.fill(kNone);
  }
};
State& S() { return EngineContext::Current().Get<State>(); }

int Index(Key k) { return static_cast<int>(k); }

// The first default of `action` in a table: the one a binding replaces.
int32_t FirstDefault(std::span<const DeviceBinding> table, Key action) {
  for (const auto& b : table)
    if (b.key == action) return b.code;
  return kNone;
}

// Own bindings are searched first, so a code the player chose beats whatever the table says about
// it.
std::optional<Key> Resolve(std::span<const DeviceBinding> table, const std::array<int32_t, kKeyCount>& own, int32_t code) {
  for (int k = 0; k < kKeyCount; ++k)
    if (own[size_t(k)] == code) return static_cast<Key>(k);
  for (const auto& b : table) {
    if (b.code != code) continue;
    // Only the first default gives way. With A bound to P, the A key reports nothing, but the left
    // arrow, a later entry for the same action, still reports A.
    const bool replaced = own[size_t(Index(b.key))] != kNone && FirstDefault(table, b.key) == code;
    if (replaced) return std::nullopt;
    return b.key;
  }
  return std::nullopt;
}

// Binding a code to one action takes it from any other.
void Bind(std::array<int32_t, kKeyCount>& own, Key action, int32_t code) {
  // Clearing comes before storing; the other way round, the new entry would be wiped too.
  for (auto& c : own)
    if (c == code) c = kNone;
  own[size_t(Index(action))] = code;
  ++S().version;
}

// Writes own bindings only, in Key order. Actions left on their defaults are omitted, so no
// choices at all gives an empty string.
std::string Encode(const std::array<int32_t, kKeyCount>& own) {
  std::string out;
  for (int k = 0; k < kKeyCount; ++k) {
    if (own[size_t(k)] == kNone) continue;
    if (!out.empty()) out += ';';
    out += std::string(wg::KeyName(static_cast<Key>(k))) + "=" + std::to_string(own[size_t(k)]);
  }
  return out;
}

// Replaces the whole set: actions the text doesn't mention fall back to their defaults, and when
// an action appears twice the last valid entry wins.
void Decode(std::array<int32_t, kKeyCount>& own, const std::string& text) {
  own.fill(kNone);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    // For the last item this lands past the end of the text, which stops the loop.
    at = end + 1;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    auto key = KeyFromName(item.substr(0, eq));
    int32_t code = 0;
    const char* b = item.data() + eq + 1;
    const char* e = item.data() + item.size();
    auto r = std::from_chars(b, e, code);
    // The number must fill the rest of the item: "J=106" is taken, while "J=", "J=10x" and "J=-5"
    // are skipped without affecting the other items.
    if (key && r.ec == std::errc() && r.ptr == e && code >= 0) own[size_t(Index(*key))] = code;
  }
  ++S().version;
}

}  // namespace

std::optional<Key> KeyBindings::ForKeycode(int32_t keycode) { return Resolve(KeyboardBindings(), S().keys, keycode); }
std::optional<Key> KeyBindings::ForButton(int button) { return Resolve(GamepadBindings(), S().buttons, button); }

int32_t KeyBindings::Keycode(Key action) {
  const int32_t own = S().keys[size_t(Index(action))];
  return own != kNone ? own : FirstDefault(KeyboardBindings(), action);
}

int KeyBindings::Button(Key action) {
  const int32_t own = S().buttons[size_t(Index(action))];
  return own != kNone ? own : FirstDefault(GamepadBindings(), action);
}

std::string KeyBindings::KeyName(Key action) {
  const int32_t code = Keycode(action);
  const char* name = code == kNone ? "" : SDL_GetKeyName(code);
  // SDL returns an empty string for a key it has no name for, so that case shows as "-" as well.
  return name && *name ? name : "-";
}

std::string KeyBindings::ButtonName(Key action) {
  const int b = Button(action);
  static const std::pair<int, const char*> kShort[] = {
      {SDL_CONTROLLER_BUTTON_A, "A"}, {SDL_CONTROLLER_BUTTON_B, "B"}, {SDL_CONTROLLER_BUTTON_X, "X"},
      {SDL_CONTROLLER_BUTTON_Y, "Y"}, {SDL_CONTROLLER_BUTTON_BACK, "Back"}, {SDL_CONTROLLER_BUTTON_START, "Start"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"}};
  for (const auto& [code, name] : kShort)
    if (code == b) return name;
  // Buttons outside the short list use SDL's own name; kNone never reaches the call.
  const char* name = b == kNone ? nullptr : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
  return name && *name ? name : "-";
}

void KeyBindings::SetKeycode(Key action, int32_t keycode) { Bind(S().keys, action, keycode); }
void KeyBindings::SetButton(Key action, int button) { Bind(S().buttons, action, button); }

// Drops a pending capture too, so the next press is not bound on top of the fresh defaults.
void KeyBindings::ResetDefaults() {
  S().Clear();
  S().capture.reset();
  ++S().version;
}

void KeyBindings::BeginCapture(Key action, BindDevice device) {
  S().capture = action;
  S().device = device;
  ++S().version;
}

void KeyBindings::CancelCapture() {
  S().capture.reset();
  ++S().version;
}

bool KeyBindings::Capturing() { return S().capture.has_value(); }
std::optional<Key> KeyBindings::CapturingAction() { return S().capture; }
BindDevice KeyBindings::CapturingDevice() { return S().device; }

// Any key ends the wait, even one for a gamepad button; then the key is swallowed and nothing is
// bound. That lets Escape cancel either kind of capture.
bool KeyBindings::OfferKeycode(int32_t keycode) {
  if (!S().capture) return false;
  // Copied out first, because the reset on the next line destroys the stored action.
  const Key action = *S().capture;
  S().capture.reset();
  ++S().version;
  // Escape cancels; F11 and F12 keep their jobs.
  if (keycode == SDLK_ESCAPE || keycode == SDLK_F11 || keycode == SDLK_F12 || keycode < 0) return true;
  if (S().device == BindDevice::Keyboard) SetKeycode(action, keycode);
  return true;
}

bool KeyBindings::OfferButton(int button) {
  // A button pressed during a keyboard capture is refused and the wait goes on, unlike a key
  // during a gamepad capture.
  if (!S().capture || S().device != BindDevice::Gamepad) return false;
  const Key action = *S().capture;
  S().capture.reset();
  SetButton(action, button);
  return true;
}

int KeyBindings::Version() { return S().version; }

std::string KeyBindings::EncodeKeyboard() { return Encode(S().keys); }
std::string KeyBindings::EncodeGamepad() { return Encode(S().buttons); }
void KeyBindings::DecodeKeyboard(const std::string& text) { Decode(S().keys, text); }
void KeyBindings::DecodeGamepad(const std::string& text) { Decode(S().buttons, text); }

}  // namespace wg
