#pragma once
// An analogue direction read as the movement keys of an 8-way stick: one or two of
// A D W S, nothing inside the dead zone.
#include "engine/input/Input.h"
#include "engine/runtime/Math.h"

namespace wg {

struct StickKeys {
  bool a = false, d = false, w = false, s = false;

  bool Holds(Key k) const;
  constexpr bool operator==(const StickKeys&) const = default;
};

inline constexpr Key kStickKeyList[] = {Key::A, Key::D, Key::W, Key::S};

// `dir` has screen axes (y grows downwards) and length 1 at full tilt; `deadZone` is the
// length below which the stick counts as centred. The eight sectors are 45 degrees wide,
// centred on the axes and the diagonals.
StickKeys EightWay(Vec2 dir, float deadZone);

}  // namespace wg
