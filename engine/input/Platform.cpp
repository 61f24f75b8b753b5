/*
 * Turns SDL events into Input's keys, pointer and touches, and into flags that the app polls.
 * PollEvents drains the queue into HandleEvent, which picks a handler by event type. Key and
 * button presses are first offered to KeyBindings; what it leaves goes to one of two KeyHolders,
 * one for the keyboard and one for gamepads. Mouse and finger positions become logical pixels
 * before they reach Input. The handlers share one State from the current EngineContext, which also
 * remembers open controllers, stick positions and finger ids between events.
 */
#include "engine/input/Platform.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <utility>

#include "engine/input/DeviceMap.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/Input.h"
#include "engine/input/KeyHolders.h"
#include "engine/input/StickKeys.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {
constexpr int32_t kKeyboardGroup = 0;
// The stick needs an id apart from the buttons: with a d-pad button and the stick both holding A,
// centring the stick must leave the button's hold in place.
constexpr int32_t kStickCode = 0x10000;  // past every button code
constexpr int kMouseTouch = 0;

struct State {
  KeyHolders keyboard{Input::Source::Keyboard};
  KeyHolders gamepad{Input::Source::Gamepad};
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_JoystickID, Vec2> sticks;
  std::map<SDL_FingerID, int> fingers;
  bool mouseDown = false;
  bool quit = false, fullscreen = false, screenshot = false, stats = false;
  bool focused = true;
  bool ownsSubsystem = false;
  Platform::WindowMapper mapper;
};

State& S() { return EngineContext::Current().Get<State>(); }

Vec2 ToLogical(int x, int y) {
  const auto& m = S().mapper;
  return m ? m(x, y) : Vec2(static_cast<float>(x), static_cast<float>(y));
}

void CloseControllers() {
  for (auto& [id, pad] : S().controllers) SDL_GameControllerClose(pad);
  S().controllers.clear();
}

// --- keyboard --------------------------------------------------------------------

void OnKey(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  // Auto-repeat is dropped before the function keys are looked at, so holding F11 asks for one
  // toggle, not a stream of them.
  if (e.repeat) return;
  if (down && e.keysym.sym == SDLK_F11) S().fullscreen = true;
  if (down && e.keysym.sym == SDLK_F12) S().screenshot = true;
  if (down && e.keysym.sym == SDLK_F3) S().stats = true;
  // Only presses are offered. The release of a key taken here still reaches Set, which ignores an
  // input it does not list.
  if (down && KeyBindings::OfferKeycode(e.keysym.sym)) return;
  if (auto k = KeyBindings::ForKeycode(e.keysym.sym)) S().keyboard.Set(*k, kKeyboardGroup, e.keysym.sym, down);
}

// --- gamepads --------------------------------------------------------------------

void OnPadButton(const SDL_ControllerButtonEvent& e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN && KeyBindings::OfferButton(e.button)) return;
  if (auto k = KeyBindings::ForButton(e.button))
    S().gamepad.Set(*k, e.which, e.button, e.type == SDL_CONTROLLERBUTTONDOWN);
}

void OnPadAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // An axis event carries one axis, so the other is remembered per pad to give a full direction.
  Vec2& stick = S().sticks[e.which];
  (e.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y) = AxisValue(e.value);
  const StickKeys keys = EightWay(stick, Platform::kStickDeadZone);
  // All four keys are written each time, so directions the stick has left are released: going from
  // up-right to up lets go of D and keeps W.
  for (Key k : kStickKeyList) S().gamepad.Set(k, e.which, kStickCode, keys.Holds(k));
}

void OnPadAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    LogWarning(std::string("gamepad not opened: ") + SDL_GetError());
    return;
  }
  // An added event names a device index, while button, axis and removal events carry the instance
  // id, so the map is keyed by the latter.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // Opening an open pad again only adds a reference: give it back.
  if (!S().controllers.emplace(id, pad).second) SDL_GameControllerClose(pad);
}

void OnPadRemoved(SDL_JoystickID id) {
  // Keys are let go before the controller lookup, so they are released even when the pad is not in
  // the map.
  S().gamepad.ReleaseGroup(id);
  S().sticks.erase(id);
  auto it = S().controllers.find(id);
  if (it == S().controllers.end()) return;
  SDL_GameControllerClose(it->second);
  S().controllers.erase(it);
}

// --- mouse (touch 0) -------------------------------------------------------------

void OnMouseButton(const SDL_MouseButtonEvent& e) {
  // Mouse events that SDL makes up from a finger are dropped, since OnFinger already handles that
  // finger.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  const Vec2 pos = ToLogical(e.x, e.y);
  Input::SetPointer(pos);
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // A release whose press was not recorded, as after Reset, moves the pointer but touches nothing.
  if (!down && !S().mouseDown) return;
  // TouchDown also runs on release, so the touch has its final position before TouchUp ends it.
  Input::TouchDown(kMouseTouch, pos);
  if (!down) Input::TouchUp(kMouseTouch);
  S().mouseDown = down;
}

void OnMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  const Vec2 pos = ToLogical(e.x, e.y);
  Input::SetPointer(pos);
  if (S().mouseDown) Input::TouchDown(kMouseTouch, pos);
}

// --- fingers (touches 1, 2, ...) ---------------------------------------------------

int FreeTouchId() {
  // Finds the lowest id not in use: with 1 and 3 taken it gives 2. Ids start at 1 because 0 is the
  // mouse.
  for (int id = 1;; ++id) {
    bool taken = false;
    for (auto& [finger, used] : S().fingers) taken = taken || used == id;
    if (!taken) return id;
  }
}

int FingerTouchId(SDL_FingerID finger) {
  auto& map = S().fingers;
  if (auto it = map.find(finger); it != map.end()) return it->second;
  const int id = FreeTouchId();
  map.emplace(finger, id);
  return id;
}

Vec2 FingerPosition(const SDL_TouchFingerEvent& e) {
  SDL_Window* window = SDL_GetWindowFromID(e.windowID);
  // SDL gives finger positions as fractions of the window. With no window to measure, they scale
  // straight to the logical view, so (0.5, 0.5) becomes (640, 360).
  if (!window) return {e.x * Platform::kLogicalSize.x, e.y * Platform::kLogicalSize.y};
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return ToLogical(static_cast<int>(std::lround(e.x * w)), static_cast<int>(std::lround(e.y * h)));
}

void OnFinger(const SDL_TouchFingerEvent& e) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
  // Only a landing finger may get an id. After Reset, a finger still on the glass stays ignored
  // until it lands again.
  if (e.type != SDL_FINGERDOWN && !S().fingers.contains(e.fingerId)) return;
  const int id = FingerTouchId(e.fingerId);
  Input::TouchDown(id, FingerPosition(e));
  if (e.type != SDL_FINGERUP) return;
  Input::TouchUp(id);
  // The id is freed after TouchUp has used it, so the next finger to land can take it.
  S().fingers.erase(e.fingerId);
}

// --- window ------------------------------------------------------------------------

void OnWindow(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_CLOSE) S().quit = true;
  // Keys let go while another window has the keyboard never come back to us.
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) S().keyboard.ReleaseAll();
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) S().focused = false;
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) S().focused = true;
}
}  // namespace

bool Platform::Init() {
  // If the subsystem was already running, ownership is left unchanged, so Shutdown does not stop
  // one that somebody else started.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning(std::string("no gamepad support: ") + SDL_GetError());
    return false;
  }
  S().ownsSubsystem = true;
  return true;
}

void Platform::Shutdown() {
  // Controllers are closed while their subsystem is still up.
  CloseControllers();
  if (S().ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  S().ownsSubsystem = false;
}

void Platform::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Platform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: S().quit = true; break;
    case SDL_WINDOWEVENT: OnWindow(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: OnPadButton(e.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: OnPadAxis(e.caxis); break;
    case SDL_CONTROLLERDEVICEADDED: OnPadAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: OnPadRemoved(e.cdevice.which); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(e.button); break;
    case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: OnFinger(e.tfinger); break;
    default: break;
  }
}

void Platform::SetWindowMapper(WindowMapper mapper) { S().mapper = std::move(mapper); }

bool Platform::QuitRequested() { return S().quit; }
void Platform::RequestQuit() { S().quit = true; }

bool Platform::WindowFocused() { return S().focused; }

// Reading clears the flag, so several presses between two calls count as one.
bool Platform::ConsumeFullscreenToggle() { return std::exchange(S().fullscreen, false); }

bool Platform::ConsumeScreenshotRequest() { return std::exchange(S().screenshot, false); }

bool Platform::ConsumeStatsToggle() { return std::exchange(S().stats, false); }

void Platform::Reset() {
  CloseControllers();
  State& s = S();
  s.keyboard.ReleaseAll();
  s.gamepad.ReleaseAll();
  // Live touches are ended before the finger map and mouse flag are cleared, because those say
  // which ids are down.
  for (auto& [finger, id] : s.fingers) Input::TouchUp(id);
  if (s.mouseDown) Input::TouchUp(kMouseTouch);
  s.sticks.clear();
  s.fingers.clear();
  s.mouseDown = false;
  s.quit = s.fullscreen = s.screenshot = s.stats = false;
  s.focused = true;
  s.mapper = nullptr;
}

}  // namespace wg
