#pragma once
// A device that reads the frame's touches and reports keys from them (the on-screen
// controls). Input runs every reader inside BeginFrame, after the touches are latched
// and before the keys are, so a finger and the key it presses land on the same frame.
#include <vector>

#include "engine/runtime/Math.h"

namespace wg {

struct Touch;

class TouchReader {
 public:
  virtual ~TouchReader() = default;
  virtual void ReadTouches(const std::vector<Touch>& touches) = 0;
  // True when `pos` (logical pixels) lies on one of this reader's controls.
  virtual bool Covers(Vec2 pos) const = 0;
};

}  // namespace wg
