#pragma once
// The plain colours the pixel tests draw and read back.
#include "engine/render/Display.h"

namespace wg::test {

inline constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

}  // namespace wg::test
