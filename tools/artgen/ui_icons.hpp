// Icon glyphs for buttons and controls, centred on the origin, `s` = half size.
#pragma once

#include <string>

#include "sdf.hpp"

namespace artgen {

Shape IconShape(const std::string& name, float s);
Shape StarShape(Vec2 c, float r, float inner = 0.45f);
Shape HeartShape(Vec2 c, float r);

}  // namespace artgen
