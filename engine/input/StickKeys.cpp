/*
 * Sorts a stick direction into one of eight sectors and names the movement keys that sector holds.
 */
#include "engine/input/StickKeys.h"

#include <cmath>

namespace wg {

bool StickKeys::Holds(Key k) const {
  switch (k) {
    case Key::A: return a;
    case Key::D: return d;
    case Key::W: return w;
    case Key::S: return s;
    default: return false;
  }
}

StickKeys EightWay(Vec2 dir, float deadZone) {
  if (dir.LengthSquared() <= deadZone * deadZone || dir.LengthSquared() == 0) return {};
  // Sector 0 is right, counting counter-clockwise on screen (so 2 is up).
  const float angle = std::atan2(-dir.y, dir.x);
  // Adding 8 keeps negative angles in range: straight down is -90 degrees, which rounds to -2 and
  // becomes sector 6, S alone.
  const int sector = (static_cast<int>(std::lround(angle / (kPi / 4))) + 8) % 8;
  StickKeys k;
  k.d = sector == 7 || sector == 0 || sector == 1;
  k.w = sector >= 1 && sector <= 3;
  k.a = sector >= 3 && sector <= 5;
  k.s = sector >= 5 && sector <= 7;
  return k;
}

}  // namespace wg
