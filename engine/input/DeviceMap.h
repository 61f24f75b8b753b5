#pragma once
// Which logical key each physical key and gamepad button reports. Takes SDL's codes as
// plain integers so callers need no SDL header.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/input/Input.h"

namespace wg {

// An SDL code (a keycode or a controller button) and the key it reports.
struct DeviceBinding {
  int32_t code;
  Key key;
};

// SDL_Keycode: the letters by their label (so the keys read as printed on any layout),
// the arrows as A D W S, Escape as Back.
std::optional<Key> KeyForKeycode(int32_t sdlKeycode);
// SDL_GameControllerButton: A jumps, X Y B attack, the shoulders charge and defend, the
// d-pad moves, back (select) and start are Back.
std::optional<Key> KeyForControllerButton(int sdlButton);
// A raw SDL axis value (-32768..32767) as -1..1.
float AxisValue(int16_t raw);

// Every binding of the two tables above.
std::span<const DeviceBinding> KeyboardBindings();
std::span<const DeviceBinding> GamepadBindings();

}  // namespace wg
