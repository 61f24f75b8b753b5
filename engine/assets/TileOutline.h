#pragma once
// Outlines of the solid regions of a tile grid, as closed loops of corner points, so the
// ground becomes a few chains instead of one box per tile (no snagging on seams).
#include <functional>
#include <vector>

#include "engine/runtime/Math.h"

namespace wg {

// `solid(x, y)` for cells of a width x height grid, y down. Loops are in grid units with
// y down, wound so that the solid side is on the right of each edge (clockwise on screen);
// collinear points are merged.
std::vector<std::vector<Vec2>> TraceTileOutlines(int width, int height, const std::function<bool(int, int)>& solid);

// True for a traced loop that runs round a hole in a solid region (a room inside the
// ground) rather than round the region itself.
bool IsHoleOutline(const std::vector<Vec2>& loop);

}  // namespace wg
