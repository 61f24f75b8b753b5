#pragma once
// The player's own keys: each action may take one keyboard key and one gamepad button of
// the player's choice in place of its first default (the arrows, the d-pad and the stick
// keep moving). Rebinding waits for the next key or button pressed; Escape cancels the
// wait. Bindings travel as text ("J=106;K=107") so the game can keep them in the profile.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/Input.h"

namespace wg {

enum class BindDevice { Keyboard, Gamepad };

class KeyBindings {
 public:
  // The action a key or button reports, bindings first; none for a default that was
  // given away to another key.
  static std::optional<Key> ForKeycode(int32_t keycode);
  static std::optional<Key> ForButton(int button);

  // The key or button now standing for `action` (its own, else its first default); -1 none.
  static int32_t Keycode(Key action);
  static int Button(Key action);
  // Printable names ("J", "Left Shift", "X"); "-" for none.
  static std::string KeyName(Key action);
  static std::string ButtonName(Key action);

  static void SetKeycode(Key action, int32_t keycode);
  static void SetButton(Key action, int button);
  static void ResetDefaults();

  // Waiting for the next press to bind `action`; the platform hands presses here first.
  static void BeginCapture(Key action, BindDevice device);
  static void CancelCapture();
  static bool Capturing();
  static std::optional<Key> CapturingAction();
  static BindDevice CapturingDevice();
  // True when the press was taken (bound, or Escape cancelled the wait).
  static bool OfferKeycode(int32_t keycode);
  static bool OfferButton(int button);
  // Counts every change, so a page can tell when to refresh.
  static int Version();

  static std::string EncodeKeyboard();
  static std::string EncodeGamepad();
  // Unknown actions and unreadable numbers are skipped.
  static void DecodeKeyboard(const std::string& text);
  static void DecodeGamepad(const std::string& text);
};

}  // namespace wg
