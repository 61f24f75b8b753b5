/*
 * Turns circles, boxes, outlines and lines given in a collider's local space into Box2D shapes in
 * its body's frame. Points are placed first, so the winding, size and area tests see final
 * coordinates. Solid outlines then pass through Convex and AddPiece, or through Triangulate and
 * AddPiece when concave, while lines and loops become chains. Input that fails a test is dropped
 * without an error, so one call may add several shapes or none.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/physics/B2Math.h"

namespace wg {
namespace {

constexpr float kMinPieceArea = 1e-6f;
// Box2D asserts on shapes it cannot hold; a collider from bad data this far out is dropped.
constexpr float kMaxExtent = 1e5f;

// NaN fails as well, because any comparison with it is false, so such a point counts as out of
// range.
bool Sane(Vec2 p) { return std::fabs(p.x) <= kMaxExtent && std::fabs(p.y) <= kMaxExtent; }
bool Sane(const Vec2* pts, size_t n) { return std::all_of(pts, pts + n, [](Vec2 p) { return Sane(p); }); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so an ear that another
// vertex merely touches is refused.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Index of an ear of the counter-clockwise ring `idx`, or -1.
int FindEar(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
  const size_t m = idx.size();
  for (size_t i = 0; i < m; ++i) {
    Vec2 a = pts[idx[(i + m - 1) % m]], b = pts[idx[i]], c = pts[idx[(i + 1) % m]];
    if (Cross(b - a, c - b) <= 0) continue;
    bool blocked = false;
    for (size_t j = 0; j < m && !blocked; ++j) {
      Vec2 p = pts[idx[j]];
      // Compared by position, not index, so a second vertex at the same place as a corner does not
      // block the ear.
      if (p == a || p == b || p == c) continue;
      blocked = InTriangle(p, a, b, c);
    }
    if (!blocked) return static_cast<int>(i);
  }
  return -1;
}

// A vertex of the ring that lies on the line of its neighbours, or -1.
int FindFlat(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
  const size_t m = idx.size();
  for (size_t i = 0; i < m; ++i) {
    Vec2 a = pts[idx[(i + m - 1) % m]], b = pts[idx[i]], c = pts[idx[(i + 1) % m]];
    if (std::fabs(Cross(b - a, c - b)) < 1e-9f) return static_cast<int>(i);
  }
  return -1;
}

// Radius that belongs to the shape itself (circles), not Box2D's skin around polygons.
float OwnRadius(const b2Shape& s) { return s.m_type == b2Shape::e_circle ? s.m_radius : 0.0f; }

}  // namespace

bool FixtureOverlaps(const b2Fixture* f, int32 child, const b2Shape& query) {
  b2DistanceInput in;
  in.proxyA.Set(&query, 0);
  in.proxyB.Set(f->GetShape(), child);
  in.transformA.SetIdentity();
  in.transformB = f->GetBody()->GetTransform();
  // With radii off, b2Distance measures between bare cores, and the test below adds back circle
  // radii only. Two circles of radius 1 with centres 2 apart overlap; two boxes 0.005 apart do
  // not, though their skins touch.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= OwnRadius(query) + OwnRadius(*f->GetShape()) + 10.0f * b2_epsilon;
}

// Shoelace sum, positive for counter-clockwise rings. For (0,0), (1,0), (1,1), (0,1) the crosses
// are 0, 1, 1, 0, which gives an area of 1.
float SignedArea(const std::vector<Vec2>& pts) {
  float twice = 0;
  for (size_t i = 0; i < pts.size(); ++i) twice += Cross(pts[i], pts[(i + 1) % pts.size()]);
  return twice * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> pts) {
  std::vector<std::vector<Vec2>> out;
  if (pts.size() < 3) return out;
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  std::vector<int> idx(pts.size());
  std::iota(idx.begin(), idx.end(), 0);
  // Each pass removes one index or stops, so the loop ends, and n points give at most n - 2
  // triangles. Flat corners go first because they enclose next to no area.
  while (idx.size() > 3) {
    int flat = FindFlat(pts, idx);
    if (flat >= 0) {
      idx.erase(idx.begin() + flat);
      continue;
    }
    int ear = FindEar(pts, idx);
    if (ear < 0) break;  // not a simple polygon: keep what was cut so far
    const size_t m = idx.size(), i = static_cast<size_t>(ear);
    out.push_back({pts[idx[(i + m - 1) % m]], pts[idx[i]], pts[idx[(i + 1) % m]]});
    idx.erase(idx.begin() + ear);
  }
  if (idx.size() == 3) out.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
  return out;
}

// Measures from the last kept point, not the last input point, so a finely sampled curve thins out
// instead of vanishing. With minDistance 1 and x at 0, 0.6 and 1.2, 0.6 goes and 1.2 stays.
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, float minDistance, bool closed) {
  std::vector<Vec2> out;
  const float minSq = minDistance * minDistance;
  for (Vec2 p : pts)
    if (out.empty() || (p - out.back()).LengthSquared() > minSq) out.push_back(p);
  if (closed)
    while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= minSq) out.pop_back();
  return out;
}

std::vector<Vec2> ShapeSink::Place(const std::vector<Vec2>& points) const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(toBody_.Apply(p));
  return out;
}

// The result stays a circle under uneven scale, so the larger axis wins: radius 0.5 under scales 2
// and 3 becomes 1.5. Mirroring leaves the radius alone, since both lengths come from squares.
void ShapeSink::Circle(Vec2 center, float radius) {
  float sx = std::sqrt(toBody_.a * toBody_.a + toBody_.b * toBody_.b);
  float sy = std::sqrt(toBody_.c * toBody_.c + toBody_.d * toBody_.d);
  float r = radius * std::max(sx, sy);
  if (!(r > b2_linearSlop * 0.5f) || !(r <= kMaxExtent) || !Sane(toBody_.Apply(center))) return;
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_p = ToB2(toBody_.Apply(center));
  shape->m_radius = r;
  shapes_.push_back(std::move(shape));
}

// Mirroring, or one negative size component, flips the winding, which Convex puts right. A zero
// size has no area and is dropped in AddPiece.
void ShapeSink::Box(Vec2 center, Vec2 size) {
  Vec2 h = size * 0.5f;
  Convex(Place({center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                center + Vec2{-h.x, h.y}}));
}

void ShapeSink::Polygon(const std::vector<Vec2>& points) {
  // Welded after placement because b2_linearSlop is a distance in the body's frame: a small scale
  // can draw together points that were well apart locally.
  std::vector<Vec2> pts = Weld(Place(points), b2_linearSlop, true);
  if (pts.size() < 3) return;
  if (IsConvex(pts)) return Convex(pts);
  for (auto& tri : Triangulate(pts)) AddPiece(tri.data(), 3);
}

void ShapeSink::Convex(const std::vector<Vec2>& input) {
  std::vector<Vec2> pts = input;
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  const int n = static_cast<int>(pts.size());
  if (n <= b2_maxPolygonVertices) return AddPiece(pts.data(), n);
  // A fan of pieces around the first vertex, each sharing an edge with the next.
  for (int i = 1; i + 1 < n; i += b2_maxPolygonVertices - 2) {
    // Ten points with a limit of 8 give the pieces 0 to 7 and then 0, 7, 8, 9. The step is the
    // limit minus 2 because point 0 and the shared point 7 are used again.
    Vec2 piece[b2_maxPolygonVertices];
    int k = 0;
    piece[k++] = pts[0];
    for (int j = i; j < n && k < b2_maxPolygonVertices; ++j) piece[k++] = pts[static_cast<size_t>(j)];
    AddPiece(piece, k);
  }
}

// `n` must not exceed b2_maxPolygonVertices, the size of `v`; Convex and Polygon keep to that. A
// bad piece is dropped alone and the others stay.
void ShapeSink::AddPiece(const Vec2* pts, int n) {
  if (n < 3 || !Sane(pts, static_cast<size_t>(n))) return;
  std::vector<Vec2> ring(pts, pts + n);
  if (std::fabs(SignedArea(ring)) < kMinPieceArea) return;  // Box2D cannot hold a sliver
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) v[i] = ToB2(pts[i]);
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(v, n);
  shapes_.push_back(std::move(shape));
}

void ShapeSink::Chain(const std::vector<Vec2>& points, bool loop, bool hole) {
  std::vector<Vec2> pts = Weld(Place(points), b2_linearSlop, loop);
  if (!Sane(pts.data(), pts.size())) return;
  if (loop) {
    if (pts.size() < 3) return;
    // Box2D's chains face right of each edge: counter-clockwise faces out, clockwise in.
    if ((SignedArea(pts) < 0) != hole) std::reverse(pts.begin(), pts.end());
    std::vector<b2Vec2> v;
    for (Vec2 p : pts) v.push_back(ToB2(p));
    auto shape = std::make_unique<b2ChainShape>();
    shape->CreateLoop(v.data(), static_cast<int32>(v.size()));
    shapes_.push_back(std::move(shape));
    return;
  }
  if (pts.size() < 2) return;
  // Box2D chains are one-sided: an open line is two chains facing opposite ways. The ghost
  // ends continue the line, so nothing catches on the ends either.
  auto ghost = [](Vec2 end, Vec2 inner) { return ToB2(end + (end - inner)); };
  // For the line (0,0) to (1,0) the ghosts are (-1,0) and (2,0). Reversing the points swaps the
  // ends, so the second chain needs its ghosts worked out again.
  AddChain(pts, ghost(pts.front(), pts[1]), ghost(pts.back(), pts[pts.size() - 2]));
  std::reverse(pts.begin(), pts.end());
  AddChain(pts, ghost(pts.front(), pts[1]), ghost(pts.back(), pts[pts.size() - 2]));
}

void ShapeSink::AddChain(const std::vector<Vec2>& pts, b2Vec2 prev, b2Vec2 next) {
  std::vector<b2Vec2> v;
  for (Vec2 p : pts) v.push_back(ToB2(p));
  auto shape = std::make_unique<b2ChainShape>();
  shape->CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
  shapes_.push_back(std::move(shape));
}

// The box is in the body's frame. Without shapes `lo` and `hi` are left untouched, so check the
// result before using them.
bool ShapeSink::Extent(Vec2& lo, Vec2& hi) const {
  bool any = false;
  auto add = [&](Vec2 p) {
    if (!any) lo = hi = p;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    any = true;
  };
  for (auto& s : shapes_) {
    if (s->m_type == b2Shape::e_circle) {
      auto* c = static_cast<const b2CircleShape*>(s.get());
      add(FromB2(c->m_p) - Vec2{c->m_radius, c->m_radius});
      add(FromB2(c->m_p) + Vec2{c->m_radius, c->m_radius});
    } else if (s->m_type == b2Shape::e_polygon) {
      auto* p = static_cast<const b2PolygonShape*>(s.get());
      for (int i = 0; i < p->m_count; ++i) add(FromB2(p->m_vertices[i]));
    } else if (s->m_type == b2Shape::e_chain) {
      auto* c = static_cast<const b2ChainShape*>(s.get());
      // Ghost ends are kept outside m_vertices and so do not widen the box.
      for (int i = 0; i < c->m_count; ++i) add(FromB2(c->m_vertices[i]));
    }
  }
  return any;
}

}  // namespace wg
