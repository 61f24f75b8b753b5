#include "packer.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

namespace {

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Returns the used height for a given sheet width, or -1 when a rect is too wide.
int PlaceRows(std::vector<PackRect>& rects, const std::vector<size_t>& order, int width, int pad) {
  int x = pad, y = pad, row_h = 0;
  for (size_t i : order) {
    PackRect& r = rects[i];
    if (r.w + 2 * pad > width) return -1;
    if (x + r.w + pad > width) {
      y += row_h + pad;
      x = pad;
      row_h = 0;
    }
    r.x = x, r.y = y;
    x += r.w + pad;
    row_h = std::max(row_h, r.h);
  }
  return y + row_h + pad;
}

}  // namespace

PackResult ShelfPack(std::vector<PackRect>& rects, int padding, int max_size) {
  PackResult res;
  if (rects.empty()) {
    res.width = res.height = 8;
    res.ok = true;
    return res;
  }
  std::vector<size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return rects[a].h > rects[b].h; });
  double area = 0;
  int widest = 0;
  for (const PackRect& r : rects) {
    area += static_cast<double>(r.w + padding) * (r.h + padding);
    widest = std::max(widest, r.w + 2 * padding);
  }
  int width = NextPow2(std::max(widest, static_cast<int>(std::sqrt(area * 1.1))));
  for (; width <= max_size; width *= 2) {
    int h = PlaceRows(rects, order, width, padding);
    if (h < 0) continue;
    h = (h + 7) / 8 * 8;
    if (h > max_size) continue;
    // a sheet much taller than wide packs better one width up
    if (h > width * 2 && width * 2 <= max_size) continue;
    // trim unused columns: a single wide frame should not double the sheet
    int used = 0;
    for (const PackRect& r : rects) used = std::max(used, r.x + r.w + padding);
    res.width = std::min(width, (used + 7) / 8 * 8);
    res.height = h, res.ok = true;
    return res;
  }
  return res;
}

}  // namespace artgen
