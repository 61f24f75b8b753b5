/*
 * Holds the built-in keyboard and gamepad tables and translates SDL codes through them. The same
 * tables are exposed as spans, and KeyBindings lays the player's own choices over them.
 */
#include "engine/input/DeviceMap.h"

#include <SDL.h>

#include <algorithm>

namespace wg {
namespace {

// Order matters: an action's first entry is the default a player's binding replaces. With the
// letters ahead of the arrows, the arrows go on working after a rebind.
constexpr DeviceBinding kKeyboard[] = {
    {SDLK_a, Key::A},         {SDLK_d, Key::D},         {SDLK_w, Key::W},
    {SDLK_s, Key::S},         {SDLK_SPACE, Key::Space}, {SDLK_j, Key::J},
    {SDLK_k, Key::K},         {SDLK_l, Key::L},         {SDLK_i, Key::I},
    {SDLK_u, Key::U},         {SDLK_LEFT, Key::A},      {SDLK_RIGHT, Key::D},
    {SDLK_UP, Key::W},        {SDLK_DOWN, Key::S},      {SDLK_ESCAPE, Key::Back},
};

constexpr DeviceBinding kGamepad[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::Space},
    {SDL_CONTROLLER_BUTTON_X, Key::J},
    {SDL_CONTROLLER_BUTTON_Y, Key::K},
    {SDL_CONTROLLER_BUTTON_B, Key::L},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::I},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::U},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::A},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::D},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::W},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::S},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Back},
    {SDL_CONTROLLER_BUTTON_START, Key::Back},
};

// A linear scan where the first match wins; an unlisted code gives nullopt.
std::optional<Key> Lookup(std::span<const DeviceBinding> table, int32_t code) {
  for (const auto& e : table)
    if (e.code == code) return e.key;
  return std::nullopt;
}

}  // namespace

std::span<const DeviceBinding> KeyboardBindings() { return kKeyboard; }
std::span<const DeviceBinding> GamepadBindings() { return kGamepad; }

std::optional<Key> KeyForKeycode(int32_t sdlKeycode) { return Lookup(kKeyboard, sdlKeycode); }

std::optional<Key> KeyForControllerButton(int sdlButton) { return Lookup(kGamepad, sdlButton); }

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float AxisValue(int16_t raw) { return std::max(-1.0f, raw / 32767.0f); }

}  // namespace wg
