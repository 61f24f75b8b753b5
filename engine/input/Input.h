#pragma once
// The one logical control list that every device (keyboard, gamepad, touch overlay,
// input scripts) feeds. Keys are held / pressed this frame / released this frame.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/TouchReader.h"
#include "engine/runtime/Math.h"

namespace wg {

enum class Key { A, D, W, S, Space, J, K, L, I, U, Back, Count };
constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string_view KeyName(Key k);
std::optional<Key> KeyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;  // logical pixels, origin top-left of the 1280x720 view
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Queries, valid for the whole frame.
  static bool GetKey(Key k);      // held
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKeyUp(Key k);    // went up this frame
  // Went down on a device this frame, even while the touch controls are hidden: for
  // stepping through the buttons of the panel that hides them.
  static bool GetRawKeyDown(Key k);
  static int TouchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  // The primary pointer (mouse or first finger), top-left origin, logical pixels.
  static Vec2 PointerPosition();
  // True when `pos` lies on an on-screen control (joystick or button) that is showing,
  // so a tap there is the control's and not the level's.
  static bool IsOverControls(Vec2 pos);

  // Device side. Each source keeps its own held state; a key is held while any holds it.
  enum class Source { Keyboard, Gamepad, Overlay, Script, Count };
  static void SetKey(Source src, Key k, bool down);
  static void ReleaseAll(Source src);
  // Every control key reaches the game through the touch-controls layer: while its overlay
  // is hidden (a panel is up) they all read as released, from every device. Back still
  // passes, so the pause menu can be closed.
  static void SetControlsHidden(bool hidden);
  static bool ControlsHidden();
  static void TouchDown(int id, Vec2 pos);  // begins or moves
  static void TouchUp(int id);
  // Where the mouse hovers with no button held; a touch overrides it.
  static void SetPointer(Vec2 pos);
  // On-screen controls register while they show and unregister before they go.
  static void AddTouchReader(TouchReader* reader);
  static void RemoveTouchReader(TouchReader* reader);
  // Latches this frame's touches, lets the touch readers turn them into keys, then turns
  // the keys' changes into pressed/released edges. Call once per frame before the scene's.
  static void BeginFrame();
  // Forgets every key, touch and the pointer (not the readers: they belong to the scene).
  static void Reset();

 private:
  static bool HeldBySources(int k);
  static void LatchTouches();
  static bool LatchRaw(int k);
  static void LatchKeys();
};

}  // namespace wg
