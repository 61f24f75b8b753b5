// Shelf packer: frames sorted by height fill rows left to right.
#pragma once

#include <vector>

namespace artgen {

struct PackRect {
  int w = 0, h = 0;
  int x = 0, y = 0;  // set by ShelfPack
};

struct PackResult {
  int width = 0, height = 0;
  bool ok = false;
};

// Places every rect with `padding` transparent pixels round it; the sheet
// width is a power of two, the height a multiple of 8, neither above max_size.
PackResult ShelfPack(std::vector<PackRect>& rects, int padding, int max_size);

}  // namespace artgen
