/*
 * Evaluates signed distances, negative inside, for shapes built from primitives. The factory
 * functions fill in a Prim and store its bounding box, and Cut and Clip change how it combines
 * with what came before. Shape::Eval folds the primitives in list order and uses the stored boxes
 * to skip those that cannot alter the result. LocalBounds joins the same boxes to tell callers
 * where a shape can have ink.
 */
#include "sdf.hpp"

#include <limits>

namespace artgen {

namespace {

// The result is relative to the centre c, so the distance functions can treat their shape as
// upright and centred on the origin.
Vec2 Unrotate(Vec2 p, Vec2 c, float deg) {
  float r = Radians(deg), cs = std::cos(r), sn = std::sin(r);
  Vec2 d = p - c;
  // inverse of the on-screen counter-clockwise rotation used by Xform
  return {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
}

float EllipseDist(Vec2 p, float rx, float ry) {
  // An estimate, not the true distance, but exact on the edge and along the axes: rx 10 and p.x 15
  // give k0 1.5, k1 0.15 and a result of 5. Both radii must be non-zero.
  float k0 = std::sqrt((p.x * p.x) / (rx * rx) + (p.y * p.y) / (ry * ry));
  float k1 = std::sqrt((p.x * p.x) / (rx * rx * rx * rx) + (p.y * p.y) / (ry * ry * ry * ry));
  // At the centre k1 is 0 and the quotient undefined; the nearest edge is one short radius away.
  if (k1 < 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

// Segment with a radius that runs from ra at one end to rb at the other.
float TaperedCapsule(Vec2 p, Vec2 pa, Vec2 pb, float ra, float rb) {
  p = p - pa;
  pb = pb - pa;
  float h = Dot(pb, pb);
  if (h < 1e-6f) return Length(p) - std::max(ra, rb);
  // q is measured in segment lengths: q.y runs from 0 at pa to 1 at pb, and q.x is the sideways
  // offset, mirrored since both sides are alike.
  Vec2 q{Dot(p, Vec2{pb.y, -pb.x}) / h, Dot(p, pb) / h};
  q.x = std::fabs(q.x);
  float b = ra - rb;
  float cx2 = h - b * b;
  // The radii differ by at least the length, so one end circle contains the other and no slanted
  // side exists.
  if (cx2 <= 0) return std::min(Length(p) - ra, Length(p - pb) - rb);
  Vec2 c{std::sqrt(cx2), b};
  // k tells which part is nearest: below 0 the end at pa, above c.x the end at pb, otherwise the
  // side. With equal radii and length 10, a point 3 to the side at mid-length gives k = 5 and m =
  // 3, hence 3 - ra.
  float k = Cross(c, q);
  float m = Dot(c, q);
  float n = Dot(q, q);
  if (k < 0) return std::sqrt(h * n) - ra;
  if (k > c.x) return std::sqrt(h * (n + 1.0f - 2.0f * q.y)) - rb;
  return m - ra;
}

float BoxDist(Vec2 p, float hw, float hh, float round) {
  // The box is shrunk by round and the distance lowered by it again, so rounding does not enlarge
  // the box.
  float qx = std::fabs(p.x) - (hw - round), qy = std::fabs(p.y) - (hh - round);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
}

float PolyDist(Vec2 p, const std::vector<Vec2>& v) {
  size_t n = v.size();
  if (n < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    float ee = Dot(e, e);
    // The guard covers repeated points, whose edge has no length to divide by.
    float t = ee > 0 ? Clamp01(Dot(w, e) / ee) : 0.0f;
    Vec2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed by a ray from p flips the sign, so an odd count means inside, whatever the
    // winding.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SmoothMin(float a, float b, float k) {
  // k must be above 0, which Eval checks. Equal distances are lowered by k / 4 (2 and 2 with k = 4
  // give 1); differences of k or more give the plain minimum.
  float h = std::max(k - std::fabs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace

float EvalPrim(const Prim& pr, Vec2 p) {
  switch (pr.kind) {
    case PrimKind::Circle: return Length(p - pr.a) - pr.ra;
    case PrimKind::Ellipse: return EllipseDist(Unrotate(p, pr.a, pr.rot), pr.ra, pr.rb);
    case PrimKind::Capsule: return TaperedCapsule(p, pr.a, pr.b, pr.ra, pr.rb);
    case PrimKind::Box: return BoxDist(Unrotate(p, pr.a, pr.rot), pr.ra, pr.rb, pr.round);
    // Here round is added outside the points, so unlike a box the polygon grows by it.
    case PrimKind::Poly: return PolyDist(p, pr.pts) - pr.round;
  }
  return 1e9f;
}

float Shape::Eval(Vec2 p) const {
  // The huge start value stands for empty space. A Sub or And placed before the first Add
  // therefore has no effect, so the order of prims matters.
  float d = std::numeric_limits<float>::max();
  for (const Prim& pr : prims) {
    // A primitive's distance is never below the distance to its box.
    float far = pr.box.Distance(p);
    // Beyond blend SmoothMin returns d unchanged, so skipping gives the same result without
    // evaluating the primitive.
    if (pr.op == PrimOp::Add && far > d + blend) continue;
    if (pr.op == PrimOp::Sub && far >= -d) continue;
    float dp = EvalPrim(pr, p);
    switch (pr.op) {
      case PrimOp::Add: d = blend > 0 && d < 1e30f ? SmoothMin(d, dp, blend) : std::min(d, dp); break;
      case PrimOp::Sub: d = std::max(d, -dp); break;
      case PrimOp::And: d = std::max(d, dp); break;
    }
  }
  return d;
}

namespace {

Bounds PrimBounds(const Prim& pr) {
  Bounds b;
  {
    switch (pr.kind) {
      case PrimKind::Circle:
        b.Add(pr.a - Vec2{pr.ra, pr.ra}), b.Add(pr.a + Vec2{pr.ra, pr.ra});
        break;
      case PrimKind::Ellipse: {
        // The larger radius covers the ellipse at any rotation; the Box case uses its half
        // diagonal likewise, 5 for half sizes 3 and 4.
        float r = std::max(pr.ra, pr.rb);
        b.Add(pr.a - Vec2{r, r}), b.Add(pr.a + Vec2{r, r});
        break;
      }
      case PrimKind::Capsule: {
        float r = std::max(pr.ra, pr.rb);
        b.Add(pr.a - Vec2{r, r}), b.Add(pr.a + Vec2{r, r});
        b.Add(pr.b - Vec2{r, r}), b.Add(pr.b + Vec2{r, r});
        break;
      }
      case PrimKind::Box: {
        float r = std::sqrt(pr.ra * pr.ra + pr.rb * pr.rb);
        b.Add(pr.a - Vec2{r, r}), b.Add(pr.a + Vec2{r, r});
        break;
      }
      case PrimKind::Poly:
        for (Vec2 q : pr.pts) b.Add(q - Vec2{pr.round, pr.round}), b.Add(q + Vec2{pr.round, pr.round});
        break;
    }
  }
  return b;
}

// Call this once the geometry is final: Eval and LocalBounds trust the stored box, and later
// changes to points or radii would leave it stale.
Prim Boxed(Prim p) {
  p.box = PrimBounds(p);
  return p;
}

}  // namespace

Bounds Shape::LocalBounds() const {
  Bounds b;
  for (const Prim& pr : prims) {
    // Cuts and clips can only remove area, so they never widen the bounds.
    if (pr.op != PrimOp::Add) continue;
    b.Add({pr.box.x0, pr.box.y0});
    b.Add({pr.box.x1, pr.box.y1});
  }
  // Smooth joins bulge past the primitives' own edges, by at most a quarter of blend per join.
  b.Grow(blend);
  return b;
}

Prim Circle(Vec2 c, float r) {
  Prim p;
  p.kind = PrimKind::Circle, p.a = c, p.ra = r;
  return Boxed(p);
}

Prim Ellipse(Vec2 c, float rx, float ry, float rot) {
  Prim p;
  p.kind = PrimKind::Ellipse, p.a = c, p.ra = rx, p.rb = ry, p.rot = rot;
  return Boxed(p);
}

Prim Capsule(Vec2 a, Vec2 b, float ra, float rb) {
  Prim p;
  p.kind = PrimKind::Capsule, p.a = a, p.b = b, p.ra = ra, p.rb = rb;
  return Boxed(p);
}

Prim Box(Vec2 c, float hw, float hh, float round, float rot) {
  Prim p;
  // Round is limited to the half sizes, as BoxDist needs the shrunken inner box not to turn
  // negative.
  p.kind = PrimKind::Box, p.a = c, p.ra = hw, p.rb = hh, p.round = std::min({round, hw, hh}), p.rot = rot;
  return Boxed(p);
}

Prim Poly(std::vector<Vec2> pts, float round) {
  Prim p;
  p.kind = PrimKind::Poly, p.pts = std::move(pts), p.round = round;
  return Boxed(p);
}

Prim Cut(Prim p) {
  // Only the operation changes, so the box stored by the factory stays valid; the same holds for
  // Clip.
  p.op = PrimOp::Sub;
  return p;
}

Prim Clip(Prim p) {
  p.op = PrimOp::And;
  return p;
}

}  // namespace artgen
