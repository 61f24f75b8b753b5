/*
 * Answers ray and overlap questions in two stages: the broad-phase tree yields fixtures whose
 * boxes meet a query box, then an exact shape test decides. Rays go through Box2D's own ray cast,
 * preceded by a point test at the origin. The public calls are thin wrappers that pick between
 * stopping at the first result and gathering them all. Without a current world they return
 * nothing, except for the gravity and layer settings, which also work before a world exists.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/B2Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"

namespace wg {
namespace {

// A layer outside 0 to 31 fails even with kAllLayers; the range check also keeps the shift
// defined. Mask 5 (binary 101) passes layers 0 and 2 only.
bool InMask(const Collider2D* c, uint32_t mask) {
  const int layer = c->gameObject()->layer;
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// `length` is the ray's length after the cut to kMaxRayLength, so a hit at 5 on a ray of 20 has
// fraction 0.25. A ray of no length gets 0 instead of a division by zero.
RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float length) {
  RaycastHit2D h;
  h.collider = c;
  h.gameObject = c->gameObject();
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = length > 0 ? distance / length : 0;
  return h;
}

// Fixtures (one child each) whose fat box overlaps `aabb`, passing the mask, in tree order.
template <class F>
void ForCandidates(const b2World& world, const b2AABB& aabb, uint32_t mask, F&& f) {
  // Returning false from the callback ends the tree query, so `f` returns true to go on. Fixtures
  // without a collider or outside the mask are skipped without ending it.
  struct Query {
    const b2BroadPhase* bp;
    uint32_t mask;
    F* f;
    bool QueryCallback(int32 id) {
      auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
      Collider2D* c = ColliderOf(proxy->fixture);
      if (c && InMask(c, mask)) return (*f)(c, proxy->fixture, proxy->childIndex);
      return true;
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Query q{&bp, mask, &f};
  bp.Query(&q, aabb);
}

// A collider may own several fixtures, or a chain with many children, and each can report it. The
// linear search keeps the order of discovery.
void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// The tree query needs a box, so the point is widened by 0.0001 each way. This only picks
// candidates; TestPoint still uses the exact point.
b2AABB PointBox(Vec2 p) {
  constexpr float e = 1e-4f;
  b2AABB box;
  box.lowerBound = ToB2(p - Vec2{e, e});
  box.upperBound = ToB2(p + Vec2{e, e});
  return box;
}

// Colliders holding `p`, each once. `first` stops at the first.
std::vector<Collider2D*> Holding(const b2World& world, Vec2 p, uint32_t mask, bool first) {
  std::vector<Collider2D*> out;
  ForCandidates(world, PointBox(p), mask, [&](Collider2D* c, b2Fixture* f, int32) {
    if (f->TestPoint(ToB2(p))) AddOnce(out, c);
    return !(first && !out.empty());
  });
  return out;
}

// Colliders overlapping a world-space query shape, each once.
std::vector<Collider2D*> Overlapping(const b2World& world, const b2Shape& shape, uint32_t mask,
                                     bool first) {
  b2AABB aabb;
  b2Transform identity;
  identity.SetIdentity();
  // The query shape already has world coordinates, hence the identity transform.
  shape.ComputeAABB(&aabb, identity, 0);
  std::vector<Collider2D*> out;
  ForCandidates(world, aabb, mask, [&](Collider2D* c, b2Fixture* f, int32 child) {
    if (FixtureOverlaps(f, child, shape)) AddOnce(out, c);
    return !(first && !out.empty());
  });
  return out;
}

// Box2D reports fixtures in no fixed order, and the returned value steers the ray: -1 ignores the
// fixture, 1 goes on at full length, and the fraction cuts the ray there so that only nearer hits
// follow. `fractions` and `where` run in parallel, one entry per collider.
struct RayHits : b2RayCastCallback {
  uint32_t mask;
  bool nearestOnly;
  std::vector<std::pair<Collider2D*, float>> fractions;
  std::vector<std::pair<b2Vec2, b2Vec2>> where;  // point, normal

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(c, mask)) return -1;  // filtered: go on as if not there
    for (size_t i = 0; i < fractions.size(); ++i)
      if (fractions[i].first == c) {
        // Another fixture of a known collider replaces the entry only when nearer, so a collider
        // hit at 0.6 and then 0.3 keeps 0.3 with its point and normal.
        if (fraction < fractions[i].second) {
          fractions[i].second = fraction;
          where[i] = {point, normal};
        }
        return nearestOnly ? fraction : 1;
      }
    fractions.emplace_back(c, fraction);
    where.emplace_back(point, normal);
    return nearestOnly ? fraction : 1;
  }
};

// Builds the list in two parts: colliders holding the origin, then ray hits sorted by distance.
// The first part is already at distance 0 and stays out of the sort.
std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool nearest) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld* w = PhysicsWorld::Current();
  Vec2 dir = direction.Normalized();
  // The negated comparison rejects a NaN distance as well as a negative one. A distance of 0
  // passes and still finds colliders that hold the origin.
  if (!w || dir == Vec2{} || !(distance >= 0) || !ToB2(origin).IsValid()) return hits;
  const float length = std::min(distance, Physics2D::kMaxRayLength);
  // Box2D's ray misses a shape that holds its start: those come first, at distance 0.
  const std::vector<Collider2D*> inside = Holding(w->B2(), origin, mask, nearest);
  for (Collider2D* c : inside) hits.push_back(MakeHit(c, origin, -dir, 0, length));
  // Nothing can be nearer than distance 0, so the ray itself is not needed.
  if (nearest && !hits.empty()) return hits;
  if (length <= 0) return hits;
  // Far from the origin a short ray rounds to no length at all, which Box2D refuses.
  const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * length);
  if (!from.IsValid() || !to.IsValid() || (to - from).LengthSquared() <= 0) return hits;
  RayHits cb;
  cb.mask = mask;
  cb.nearestOnly = nearest;
  w->B2().RayCast(&cb, from, to);
  const size_t first = hits.size();
  for (size_t i = 0; i < cb.fractions.size(); ++i) {
    Collider2D* c = cb.fractions[i].first;
    // The ray can still strike another fixture of a collider that holds the origin; skipping it
    // keeps one hit per collider.
    if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
    hits.push_back(MakeHit(c, FromB2(cb.where[i].first), FromB2(cb.where[i].second),
                           cb.fractions[i].second * length, length));
  }
  std::stable_sort(hits.begin() + static_cast<long>(first), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  // Cutting the ray does not remove farther hits reported earlier: fractions 0.8 then 0.5 leave
  // two entries, and the sort has put 0.5 in front.
  if (nearest && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits = Cast(origin, direction, distance, layerMask, true);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
  return Cast(origin, direction, distance, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return nullptr;
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  // A negative radius counts as 0, which tests the centre point.
  circle.m_radius = std::max(0.0f, radius);
  auto found = Overlapping(w->B2(), circle, layerMask, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return {};
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = std::max(0.0f, radius);
  return Overlapping(w->B2(), circle, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return nullptr;
  auto found = Holding(w->B2(), point, layerMask, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? Holding(w->B2(), point, layerMask, false) : std::vector<Collider2D*>{};
}

namespace {
std::vector<Collider2D*> BoxQuery(Vec2 point, Vec2 size, float angle, uint32_t mask, bool first) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Written so that NaN fails too; a box with no width or height finds nothing.
  if (!w || !(size.x > 0) || !(size.y > 0)) return {};
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(point), angle * kDegToRad);
  // Box2D gives polygons a thin skin by default, which would make the box reach slightly past
  // `size`.
  box.m_radius = 0;
  return Overlapping(w->B2(), box, mask, first);
}
}  // namespace

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  auto found = BoxQuery(point, size, angle, layerMask, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  return BoxQuery(point, size, angle, layerMask, false);
}

Vec2 Physics2D::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // With no world, this is the value the next one will be built with.
  return w ? w->Gravity() : PhysicsSettings::Gravity();
}

void Physics2D::SetGravity(Vec2 g) {
  PhysicsSettings::SetGravity(g);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Lifting the ignore sets Full, not the former state: a pair that was TriggersOnly becomes solid
  // as well.
  PhysicsSettings::SetLayerContact(a, b, ignore ? LayerContact::None : LayerContact::Full);
}

}  // namespace wg
