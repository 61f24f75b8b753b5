// Keyboard, gamepad, mouse and fingers through the SDL event pump into the control list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/input/DeviceMap.h"
#include "engine/input/Input.h"
#include "engine/input/KeyHolders.h"
#include "engine/input/Platform.h"
#include "engine/input/StickKeys.h"
#include "tests/support/HeldKeys.h"

using wg::DeviceBinding;
using wg::GamepadBindings;
using wg::Input;
using wg::Key;
using wg::KeyboardBindings;
using wg::Platform;
using wg::StickKeys;
using wg::TouchPhase;
using wg::Vec2;

namespace {

// Pushes hand-made SDL events into SDL's real queue and checks which keys and touches Input then
// reports. Nothing shows before Frame, which drains the queue through Platform and then latches
// the result, so tests alternate between pushing and stepping. Key states read as held, went down,
// went up, and the last two last a single frame. The engine's own binding tables drive the tests
// that cover whole devices. The tests at the end call the stick mapping and the key holders
// directly, without events.
class InputDevices : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void SetUp() override {
    // SDL's queue is shared by the whole process, so events left in it would otherwise reach this
    // test's first frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // One frame of the app: drain the queue, then latch.
  static void Frame() {
    // Polling comes first, because latching in the other order would show the events a frame late.
    Platform::PollEvents();
    Input::BeginFrame();
  }
};

// SDL copies the event into its queue, so a local value will do. It returns 1 when the event was
// queued and 0 when a filter dropped it.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void PushKey(SDL_Keycode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = code;
  Push(e);
}

void PushPadButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The joystick id tells pads apart, and the tests use made-up ids with no real device behind
  // them.
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(e);
}

void PushAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  Push(e);
}

// SDL reports each axis in an event of its own, so one stick position takes two. Both are pushed
// before the next Frame, which then sees the pair.
void PushStick(SDL_JoystickID pad, int16_t x, int16_t y) {
  PushAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
  PushAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
}

void PushMouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT,
                     Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  // A mouse id of 0 stands for an ordinary mouse; SDL marks mouse events it derives from touches
  // with SDL_TOUCH_MOUSEID.
  e.button.which = which;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  Push(e);
}

void PushMouseMotion(int x, int y, Uint32 buttons, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  // Motion carries the buttons held as a mask, so 0 means hovering.
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y,
                SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  // The default device 1 is a plain touch screen. SDL_MOUSE_TOUCHID in its place marks a finger
  // that SDL made from the mouse.
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.windowID = 0;  // no window: normalised straight onto 1280x720
  Push(e);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  Push(e);
}

using wg::test::HeldKeys;
using wg::test::KeyState;
using wg::test::StateOf;

// --- keyboard ----------------------------------------------------------------------------

TEST_F(InputDevices, KeyboardKeysHeldDownAndUpAcrossFrames) {
  for (const DeviceBinding& c : KeyboardBindings()) {
    SCOPED_TRACE(SDL_GetKeyName(c.code));
    PushKey(c.code, true);
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{true, true, false}));
    // Compares the full list of held keys, so a binding that also pressed some other key would
    // fail here.
    EXPECT_EQ(HeldKeys(), std::vector{c.key});
    PushKey(c.code, true, /*repeat=*/true);
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{true, false, false})) << "auto-repeat is no new press";
    PushKey(c.code, false);
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{false, false, true}));
    // One more frame without events shows that the release is reported just once, and it leaves
    // nothing held for the next binding.
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{false, false, false}));
  }
}

// Each logical key is on the keyboard and on the gamepad.
TEST_F(InputDevices, EveryKeyHasAKeyboardKeyAndAGamepadButton) {
  // Looks for the logical key in a table, whatever device code it is bound to.
  auto bound = [](std::span<const DeviceBinding> table, Key key) {
    return std::any_of(table.begin(), table.end(), [&](const DeviceBinding& b) { return b.key == key; });
  };
  for (int i = 0; i < wg::kKeyCount; ++i) {
    EXPECT_TRUE(bound(KeyboardBindings(), static_cast<Key>(i))) << "key " << i;
    EXPECT_TRUE(bound(GamepadBindings(), static_cast<Key>(i))) << "key " << i;
  }
}

TEST_F(InputDevices, KeyboardIgnoresUnmappedKeys) {
  // F11 and F12 are in the list because they ask for window actions and hold no game key.
  for (SDL_Keycode code : {SDLK_q, SDLK_e, SDLK_RETURN, SDLK_F11, SDLK_F12, SDLK_LSHIFT}) {
    PushKey(code, true);
    Frame();
    EXPECT_TRUE(HeldKeys().empty()) << SDL_GetKeyName(code);
    EXPECT_EQ(wg::KeyForKeycode(code), std::nullopt) << SDL_GetKeyName(code);
  }
}

TEST_F(InputDevices, LetterAndArrowHoldOneKeyUntilBothLetGo) {
  PushKey(SDLK_a, true);
  PushKey(SDLK_LEFT, true);
  Frame();
  PushKey(SDLK_a, false);
  Frame();
  // Letting go of one of two holders gives neither a release nor a new press. The release comes
  // with the second one.
  EXPECT_EQ(StateOf(Key::A), (KeyState{true, false, false}));
  PushKey(SDLK_LEFT, false);
  Frame();
  EXPECT_EQ(StateOf(Key::A), (KeyState{false, false, true}));
}

TEST_F(InputDevices, KeyboardAndGamepadHoldOneKeyTogether) {
  PushKey(SDLK_SPACE, true);
  Frame();
  // The button goes down before the space bar comes up, in the same frame, so the key has a holder
  // throughout and its state shows no edge.
  PushPadButton(3, SDL_CONTROLLER_BUTTON_A, true);
  PushKey(SDLK_SPACE, false);
  Frame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{true, false, false}));
  PushPadButton(3, SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, true}));
}

TEST_F(InputDevices, FocusLossLetsGoOfKeyboardKeys) {
  PushKey(SDLK_d, true);
  PushPadButton(0, SDL_CONTROLLER_BUTTON_X, true);
  Frame();
  // Keys released while another window has the focus may send no key-up here, so they would stay
  // held without this. Pads aren't tied to the focus.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{false, false, true}));
  EXPECT_TRUE(Input::GetKey(Key::J)) << "the gamepad keeps its keys";
}

// --- window requests --------------------------------------------------------------------

TEST_F(InputDevices, FunctionKeysRaiseOneShotFlags) {
  EXPECT_FALSE(Platform::ConsumeFullscreenToggle());
  EXPECT_FALSE(Platform::ConsumeScreenshotRequest());
  PushKey(SDLK_F11, true);
  // The repeat must not toggle a second time. Since the request is a flag that reading clears, the
  // second read below finds nothing.
  PushKey(SDLK_F11, true, /*repeat=*/true);
  PushKey(SDLK_F11, false);
  PushKey(SDLK_F12, true);
  Frame();
  EXPECT_TRUE(Platform::ConsumeFullscreenToggle());
  EXPECT_FALSE(Platform::ConsumeFullscreenToggle());
  EXPECT_TRUE(Platform::ConsumeScreenshotRequest());
  EXPECT_FALSE(Platform::ConsumeScreenshotRequest());
}

TEST_F(InputDevices, QuitAndWindowCloseRequestQuit) {
  for (bool viaWindow : {false, true}) {
    // Clears the request left by the round before, so each way of quitting is shown to work alone.
    Platform::Reset();
    EXPECT_FALSE(Platform::QuitRequested());
    if (viaWindow) {
      PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    } else {
      SDL_Event e{};
      e.type = SDL_QUIT;
      Push(e);
    }
    Frame();
    EXPECT_TRUE(Platform::QuitRequested()) << "via window " << viaWindow;
    Frame();
    // Unlike the one-shot flags, a quit request survives both reading and further frames.
    EXPECT_TRUE(Platform::QuitRequested()) << "stays requested";
  }
}

// --- gamepad ---------------------------------------------------------------------------

TEST_F(InputDevices, GamepadButtonsHeldDownAndUpAcrossFrames) {
  for (const DeviceBinding& c : GamepadBindings()) {
    // In this table the code is an SDL controller button, while in the keyboard table the same
    // field holds a keycode.
    const auto button = static_cast<SDL_GameControllerButton>(c.code);
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    PushPadButton(0, button, true);
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{true, true, false}));
    EXPECT_EQ(HeldKeys(), std::vector{c.key});
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{true, false, false}));
    PushPadButton(0, button, false);
    Frame();
    EXPECT_EQ(StateOf(c.key), (KeyState{false, false, true}));
  }
}

TEST_F(InputDevices, GamepadIgnoresUnmappedButtons) {
  for (auto b : {SDL_CONTROLLER_BUTTON_GUIDE,
                 SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK}) {
    PushPadButton(0, b, true);
    Frame();
    EXPECT_TRUE(HeldKeys().empty()) << SDL_GameControllerGetStringForButton(b);
  }
}

struct StickCase {
  int16_t x, y;  // raw axis values, y grows downwards
  // Compared as an ordered list, so a row must name its keys in the order HeldKeys reports them,
  // such as D before W.
  std::vector<Key> held;
};
// As a share of full tilt, 9000 / 32767 is 0.27 and is ignored, while 12000 / 32767 is 0.37 and
// counts. The diagonal -6000, 6000 has a length of about 8485, or 0.26, so it is ignored as well.
// An offset of 8000 on 30000 is 14.9 degrees, inside the 22.5 either side of straight right.
const StickCase kStick[] = {
    {0, 0, {}},
    {9000, 0, {}},  // inside the dead zone
    {-6000, 6000, {}},
    {32767, 0, {Key::D}},
    {-32768, 0, {Key::A}},
    {0, -32768, {Key::W}},
    {0, 32767, {Key::S}},
    {20000, -20000, {Key::D, Key::W}},
    {-20000, -20000, {Key::A, Key::W}},
    {-20000, 20000, {Key::A, Key::S}},
    {20000, 20000, {Key::D, Key::S}},
    {30000, -8000, {Key::D}},  // 15 degrees off the axis is still straight right
    {12000, 0, {Key::D}},      // just past the dead zone
};

TEST_F(InputDevices, LeftStickReadsAsEightWayKeys) {
  for (const auto& c : kStick) {
    // The stick isn't centred between rows, so moving from one direction to the next must also let
    // go of the old keys.
    PushStick(1, c.x, c.y);
    Frame();
    EXPECT_EQ(HeldKeys(), c.held) << "stick " << c.x << ", " << c.y;
  }
  PushStick(1, 0, 0);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(InputDevices, OtherAxesMoveNothing) {
  PushAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  PushAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(InputDevices, DpadAndStickHoldOneKeyTogether) {
  PushStick(1, 32767, 0);
  PushPadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frame();
  // Centring the stick takes away one holder of D, and the d-pad remains as the other.
  PushStick(1, 0, 0);
  Frame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{true, false, false})) << "the d-pad still holds D";
  PushPadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Frame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{false, false, true}));
}

TEST_F(InputDevices, TwoGamepadsHoldKeysApart) {
  PushPadButton(1, SDL_CONTROLLER_BUTTON_A, true);
  // Both pads press the same button, so the pad's id has to be part of what identifies a holder.
  PushPadButton(2, SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  PushPadButton(1, SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::Space)) << "pad 2 still holds it";
}

TEST_F(InputDevices, UnpluggedGamepadLetsGoOfItsKeys) {
  PushPadButton(4, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  PushStick(4, -32768, 0);
  PushPadButton(5, SDL_CONTROLLER_BUTTON_Y, true);
  Frame();
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // A removal names the pad by its joystick id, the same one its button and axis events carry.
  e.cdevice.which = 4;
  Push(e);
  Frame();
  EXPECT_EQ(StateOf(Key::I), (KeyState{false, false, true}));
  EXPECT_EQ(StateOf(Key::A), (KeyState{false, false, true}));
  EXPECT_TRUE(Input::GetKey(Key::K)) << "the other pad is untouched";
  // Plugged back in, its stick starts centred.
  PushAxis(4, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frame();
  // Just the vertical axis was sent after the removal. If the old horizontal value of -32768 had
  // been kept, that event would press A again.
  EXPECT_FALSE(Input::GetKey(Key::A));
}

TEST_F(InputDevices, AddingAMissingGamepadIsHarmless) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device SDL gives a device index and not a joystick id. No device has index 42, so
  // opening it fails, and that must press nothing.
  e.cdevice.which = 42;
  Push(e);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

// --- mouse as touch 0 ---------------------------------------------------------------

TEST_F(InputDevices, MouseIsTouchZeroWhileTheButtonIsHeld) {
  PushMouseMotion(30, 40, 0);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0) << "hovering is no touch";
  // The pointer follows the mouse even without a touch.
  EXPECT_EQ(Input::PointerPosition(), (Vec2{30, 40}));

  PushMouseButton(100, 200, true);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).id, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));

  PushMouseMotion(120, 210, SDL_BUTTON_LMASK);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 210}));

  PushMouseButton(125, 215, false);
  Frame();
  // A lifted touch stays in the list for one frame, as Ended and at the place of release, so code
  // that reads touches once a frame can see it finish.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{125, 215}));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  PushMouseMotion(500, 100, 0);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{500, 100}));
}

TEST_F(InputDevices, OtherMouseButtonsAndSyntheticMouseAreNoTouch) {
  PushMouseButton(10, 10, true, SDL_BUTTON_RIGHT);
  PushMouseButton(10, 10, true, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  // The one left press before this was a synthetic one and wasn't taken, so this release has no
  // touch to end.
  PushMouseButton(10, 10, false, SDL_BUTTON_LEFT);  // an up without a down
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputDevices, WindowMapperPlacesTheMouse) {
  // A window twice the logical size, letterboxed 40 px at the top.
  Platform::SetWindowMapper([](int x, int y) { return Vec2(x / 2.0f, (y - 40) / 2.0f); });
  PushMouseButton(640, 400, true);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // 640 / 2 = 320 across and (400 - 40) / 2 = 180 down.
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 180}));
}

// --- fingers -----------------------------------------------------------------------------

TEST_F(InputDevices, FingersAreTouchesFromOneUp) {
  PushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
  // Touch ids are handed out from 1 in the order the fingers land, whatever SDL calls them, and 0
  // stays with the mouse. Positions are shares of 1280x720, so 0.25 and 1.0 become 320 and 720.
  PushFinger(SDL_FINGERDOWN, 77, 0.25f, 1.0f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).id, 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 360}));
  EXPECT_EQ(Input::GetTouch(1).id, 2);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{320, 720}));

  PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
  PushFinger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
  Frame();
  // The finger that went up keeps index 0 for this frame, so the one with id 2 is still at index
  // 1.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{640, 180}));

  PushFinger(SDL_FINGERDOWN, 5, 0.0f, 0.0f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // By now the first finger has left the list, so id 2 has moved up to index 0 and the new finger
  // follows it. An index is a place in the list and must not be used to track a finger over
  // frames.
  EXPECT_EQ(Input::GetTouch(1).id, 1) << "a freed id is given again";
}

TEST_F(InputDevices, StrayAndMouseMadeFingersAreIgnored) {
  PushFinger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);            // never went down
  PushFinger(SDL_FINGERUP, 9, 0.5f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's copy of the mouse
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputDevices, ResetLiftsHeldTouches) {
  PushMouseButton(10, 10, true);
  PushFinger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
  PushKey(SDLK_j, true);
  Frame();
  Platform::Reset();
  // Latches without polling, so the releases seen below come from Reset and not from any event.
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 2);
  // Touches end properly instead of vanishing, which lets code that follows them finish.
  for (const auto& t : Input::Touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(StateOf(Key::J), (KeyState{false, false, true}));
}

// --- mapping pieces ---------------------------------------------------------------------

struct EightWayCase {
  // Positive y points down, as on the raw stick, so up is negative.
  Vec2 dir;
  StickKeys keys;
};
// The borders between directions lie 22.5 degrees off each axis. An offset of 0.40 is 21.8 degrees
// and stays straight, while 0.43 is 23.3 degrees and adds the second key.
const EightWayCase kEightWay[] = {
    {{0, 0}, {}},
    {{0.2f, 0}, {}},
    {{1, 0}, {.d = true}},
    {{-1, 0}, {.a = true}},
    {{0, -1}, {.w = true}},
    {{0, 1}, {.s = true}},
    {{0.7f, -0.7f}, {.d = true, .w = true}},
    {{-0.7f, 0.7f}, {.a = true, .s = true}},
    {{1, -0.40f}, {.d = true}},          // 21.8 degrees: still right
    {{1, -0.43f}, {.d = true, .w = true}},  // 23.3 degrees: up-right
    {{-0.4f, -1}, {.w = true}},
    {{3, 0}, {.d = true}},  // past full tilt
};

TEST(InputEightWay, SectorsAndDeadZone) {
  // The dead zone is the caller's choice: 0.25 drops the tilt of 0.2 here. The device test above
  // needs a wider one, since it ignores 0.27.
  for (const auto& c : kEightWay)
    EXPECT_EQ(wg::EightWay(c.dir, 0.25f), c.keys) << c.dir.x << ", " << c.dir.y;
}

TEST(InputEightWay, AxisValuesSpanMinusOneToOne) {
  EXPECT_EQ(wg::AxisValue(32767), 1.0f);
  // The raw range is uneven: -32768 / 32767 falls slightly below -1, so a plain division by 32767
  // would fail this exact comparison.
  EXPECT_EQ(wg::AxisValue(-32768), -1.0f);
  EXPECT_EQ(wg::AxisValue(0), 0.0f);
}

TEST(InputKeyHolders, KeyHeldUntilLastHolderLetsGo) {
  wg::KeyHolders h(Input::Source::Gamepad);
  // A holder is a key with a group and an input code. The same triple set twice counts once, so a
  // single release removes it, and group 2 keeps W held until ReleaseGroup.
  h.Set(Key::W, 1, 10, true);
  h.Set(Key::W, 1, 10, true);  // the same input twice is one holder
  h.Set(Key::W, 2, 10, true);
  h.Set(Key::W, 1, 10, false);
  EXPECT_TRUE(h.Holds(Key::W));
  h.ReleaseGroup(2);
  EXPECT_FALSE(h.Holds(Key::W));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(Key::W));
  // Input's state is shared by the tests, so what this one put in is cleared again.
  Input::Reset();
}

}  // namespace
