#include "engine/assets/TileOutline.h"

#include <map>
#include <utility>

namespace wg {
namespace {

using Corner = std::pair<int, int>;

// Directed boundary edges with the solid cell on their right (y down).
std::multimap<Corner, Corner> BoundaryEdges(int w, int h, const std::function<bool(int, int)>& solid) {
  auto is = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid(x, y); };
  std::multimap<Corner, Corner> edges;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!is(x, y)) continue;
      if (!is(x, y - 1)) edges.emplace(Corner{x, y}, Corner{x + 1, y});          // top, going right
      if (!is(x + 1, y)) edges.emplace(Corner{x + 1, y}, Corner{x + 1, y + 1});  // right, going down
      if (!is(x, y + 1)) edges.emplace(Corner{x + 1, y + 1}, Corner{x, y + 1});  // bottom, going left
      if (!is(x - 1, y)) edges.emplace(Corner{x, y + 1}, Corner{x, y});          // left, going up
    }
  return edges;
}

bool Collinear(Vec2 a, Vec2 b, Vec2 c) {
  return std::fabs((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x)) < 1e-6f;
}

std::vector<Vec2> Simplify(const std::vector<Vec2>& loop) {
  std::vector<Vec2> out;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = loop[(i + n - 1) % n], cur = loop[i], next = loop[(i + 1) % n];
    if (!Collinear(prev, cur, next)) out.push_back(cur);
  }
  return out;
}

}  // namespace

bool IsHoleOutline(const std::vector<Vec2>& loop) {
  // With the solid side on the right and y down, regions wind positively, holes negatively.
  float twiceArea = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea < 0;
}

std::vector<std::vector<Vec2>> TraceTileOutlines(int width, int height, const std::function<bool(int, int)>& solid) {
  std::multimap<Corner, Corner> edges = BoundaryEdges(width, height, solid);
  std::vector<std::vector<Vec2>> loops;
  while (!edges.empty()) {
    auto it = edges.begin();
    Corner start = it->first, at = it->second;
    std::vector<Vec2> loop{{static_cast<float>(start.first), static_cast<float>(start.second)}};
    edges.erase(it);
    while (at != start) {
      loop.push_back({static_cast<float>(at.first), static_cast<float>(at.second)});
      auto next = edges.find(at);
      if (next == edges.end()) break;  // cannot happen on a closed boundary
      at = next->second;
      edges.erase(next);
    }
    std::vector<Vec2> simple = Simplify(loop);
    if (simple.size() >= 3) loops.push_back(std::move(simple));
  }
  return loops;
}

}  // namespace wg
