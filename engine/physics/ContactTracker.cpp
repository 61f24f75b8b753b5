/*
 * Turns Box2D's per-fixture contacts into enter, stay and exit calls per pair of colliders.
 * BeginContact and EndContact count the touching contacts of a pair, and SenseStill stamps trigger
 * overlaps between bodies that are not dynamic, for which Box2D makes no contacts. Deliver then
 * compares that state with what each side has been told and sends the difference, so SenseStill
 * has to run before it with the same step number. Purge ends a collider's pairs at once. Events
 * refer to pairs by index, so dead pairs keep their slots until no delivery is running.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/B2Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"

namespace wg {
namespace {

// The order of the arguments matters: serials 3 and 5 give another key than 5 and 3. Find and
// Touch therefore put the lower serial first.
uint64_t KeyOf(const Collider2D* a, const Collider2D* b) {
  return (static_cast<uint64_t>(a->Serial()) << 32) | b->Serial();
}

bool Awake(const Collider2D* c) {
  b2Body* b = c->HostBody();
  return b && b->IsAwake();
}

Vec2 VelocityOf(const Collider2D* c) {
  b2Body* b = c->HostBody();
  return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

// Calls `call` on every component of the collider's object and, when another object owns
// its body, on that object's too. Disabled components are called as well.
template <class F>
void ForReceivers(Collider2D* self, F&& call) {
  GameObject* objects[2] = {self->gameObject(), self->BodyObject()};
  const int count = objects[1] && objects[1] != objects[0] ? 2 : 1;
  Handle<GameObject> handles[2] = {objects[0], objects[1]};
  for (int k = 0; k < count; ++k) {
    // The handle and the size are read again on each turn because a callback may destroy the
    // object or change its component list.
    for (size_t i = 0; handles[k] && i < objects[k]->Components().size(); ++i)
      call(objects[k]->Components()[i].get());
  }
}

// A touching contact of the pair, searched on the moving side: a static ground body can
// hold the contacts of every body standing on it.
b2Contact* FindTouching(const Collider2D* a, const Collider2D* b) {
  b2Body* body = a->HostBody();
  if (!body || body->GetType() == b2_staticBody) body = b->HostBody();
  if (!body) return nullptr;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    const Collider2D* x = ColliderOf(c->GetFixtureA());
    const Collider2D* y = ColliderOf(c->GetFixtureB());
    if ((x == a && y == b) || (x == b && y == a)) return c;
  }
  return nullptr;
}

// Fixtures of other still bodies that overlap one child of a kinematic fixture.
struct StillQuery {
  const b2BroadPhase* broadPhase;
  b2Fixture* fixture;
  int32 child;
  std::vector<std::pair<Collider2D*, Collider2D*>>* found;

  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* other = proxy->fixture;
    b2Body* body = fixture->GetBody();
    b2Body* otherBody = other->GetBody();
    // Overlaps with a dynamic body already arrive through BeginContact. Returning true only tells
    // the broad phase to go on to the next proxy.
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
    if (!fixture->IsSensor() && !other->IsSensor()) return true;
    Collider2D* a = ColliderOf(fixture);
    Collider2D* b = ColliderOf(other);
    if (!a || !b || a == b || !PhysicsSettings::Meet(a->Layer(), b->Layer(), true)) return true;
    // The broad phase compares enlarged boxes, so the shapes themselves still have to be tested.
    if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex,
                      body->GetTransform(), otherBody->GetTransform()))
      found->emplace_back(a, b);
    return true;
  }
};

}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  return PhysicsSettings::Meet(a->Layer(), b->Layer(), fa->IsSensor() || fb->IsSensor());
}

ContactTracker::Pair* ContactTracker::Find(Collider2D* a, Collider2D* b) {
  if (a->Serial() > b->Serial()) std::swap(a, b);
  auto it = index_.find(KeyOf(a, b));
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

// The reference holds only until the next Touch, which may grow `pairs_`. A pair that was killed
// is no longer in `index_`, so touching again starts a fresh record with nothing entered.
ContactTracker::Pair& ContactTracker::Touch(Collider2D* a, Collider2D* b) {
  if (a->Serial() > b->Serial()) std::swap(a, b);
  const uint64_t key = KeyOf(a, b);
  auto it = index_.find(key);
  if (it != index_.end()) return pairs_[it->second];
  index_.emplace(key, pairs_.size());
  Pair p;
  p.key = key;
  p.a = a;
  p.b = b;
  p.ha = Handle<Collider2D>(a);
  p.hb = Handle<Collider2D>(b);
  pairs_.push_back(p);
  return pairs_.back();
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  Pair& p = Touch(a, b);
  // Taken at the first touch because the collision may have changed the velocities by the time
  // Deliver runs. It is b's velocity minus a's in serial order, which can differ from the fixture
  // order.
  if (p.contacts++ == 0 && !p.Entered()) p.enterVelocity = VelocityOf(p.b) - VelocityOf(p.a);
  p.trigger = a->isTrigger() || b->isTrigger();
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  // Only counts down and leaves the exit to Deliver, so a contact lost and regained between two
  // deliveries causes no exit. The pair may be gone already after a Purge, hence Find and not
  // Touch.
  if (Pair* p = Find(a, b); p && p->contacts > 0) --p->contacts;
}

void ContactTracker::SenseStill(const std::vector<Rigidbody2D*>& bodies, uint32_t step) {
  std::vector<std::pair<Collider2D*, Collider2D*>> found;
  const b2BroadPhase& bp = world_.GetContactManager().m_broadPhase;
  for (Rigidbody2D* rb : bodies) {
    b2Body* body = rb->Body();
    if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        StillQuery q{&bp, f, i, &found};
        bp.Query(&q, f->GetAABB(i));
      }
  }
  // Two kinematic bodies can find each other and list the pair twice; Touch maps both to one
  // record, so the second stamp changes nothing.
  for (auto& [a, b] : found) {
    Pair& p = Touch(a, b);
    p.stillStep = step;
    p.trigger = true;
  }
}

// Marks the slot instead of erasing it, since queued events hold indices into `pairs_`. The key
// leaves `index_` at once.
void ContactTracker::Kill(size_t i) {
  Pair& p = pairs_[i];
  if (p.dead) return;
  p.dead = true;
  index_.erase(p.key);
  ++dead_;
}

void ContactTracker::Compact() {
  if (dead_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].dead) continue;
    if (out != i) {
      // Closing a gap moves later pairs down, so their entries in `index_` must follow: with slot
      // 1 of 4 dead, 2 becomes 1 and 3 becomes 2.
      pairs_[out] = pairs_[i];
      index_[pairs_[out].key] = out;
    }
    ++out;
  }
  pairs_.resize(out);
  dead_ = 0;
}

void ContactTracker::Deliver(uint32_t step) {
  // When a callback leads back here, the outer call still holds indices, so the slots must not
  // shift.
  if (delivering_ == 0) Compact();
  std::vector<Event> events;
  events.swap(events_);
  events.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead) continue;
    if (p.contacts > 0 || p.stillStep == step) {
      // All events are collected before the first is sent, so callbacks cannot disturb this scan.
      // A solid pair gets no stay while both bodies sleep; a trigger pair still does.
      if (!p.Entered()) events.push_back({Kind::Enter, i});
      else if (p.trigger || Awake(p.a) || Awake(p.b)) events.push_back({Kind::Stay, i});
    } else {
      // A pair that touched and parted between two deliveries has not entered, so it is removed
      // without any call.
      if (p.Entered()) events.push_back({Kind::Exit, i});
      Kill(i);
    }
  }
  ++delivering_;
  for (const Event& e : events) Send(e);
  --delivering_;
  events.swap(events_);  // keeps the buffer for the next step
}

void ContactTracker::Send(const Event& e) {
  if (SendSide(e, 0)) SendSide(e, 1);
}

// One side's call. A callback may add pairs (the vector can move) or purge this one: then
// the rest is left to the purge, which sends exits to the sides that had entered.
bool ContactTracker::SendSide(const Event& e, int side) {
  Pair& p = pairs_[e.index];
  if (e.kind != Kind::Exit && p.dead) return false;
  if (e.kind == Kind::Exit && !p.entered[side]) return true;
  Collider2D* a = p.ha.Get();
  Collider2D* b = p.hb.Get();
  if (!a || !b) return false;
  Collider2D* self = side == 0 ? a : b;
  Collider2D* other = side == 0 ? b : a;
  // The flags are set before the callback: a Purge from inside it must already see this side as
  // entered, and `p` may dangle afterwards if `pairs_` grew.
  if (e.kind == Kind::Enter) p.entered[side] = true;
  if (e.kind == Kind::Exit) p.entered[side] = false;
  if (a->isTrigger() || b->isTrigger()) {
    SendTrigger(self, other, e.kind);
  } else {
    const Collision2D col = Describe(self, other, pairs_[e.index], e.kind);
    SendCollision(self, col, e.kind);
  }
  return true;
}

void ContactTracker::SendTrigger(Collider2D* self, Collider2D* other, Kind kind) {
  ForReceivers(self, [&](Component* c) {
    if (kind == Kind::Enter) c->OnTriggerEnter2D(other);
    else if (kind == Kind::Stay) c->OnTriggerStay2D(other);
    else c->OnTriggerExit2D(other);
  });
}

// The contact as seen from `self`: points, and the normal from the other toward it.
Collision2D ContactTracker::Describe(Collider2D* self, Collider2D* other, const Pair& p, Kind kind) {
  Collision2D col;
  col.collider = other;
  col.otherCollider = self;
  col.gameObject = other->gameObject();
  col.rigidbody = other->attachedRigidbody();
  // An exit has no contact left to describe, so its count stays 0 and its normal (0,0). Box2D
  // gives at most two manifold points, which fits `contacts`.
  if (b2Contact* c = kind == Kind::Exit ? nullptr : FindTouching(self, other)) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    col.contactCount = c->GetManifold()->pointCount;
    for (int i = 0; i < col.contactCount; ++i) col.contacts[i] = FromB2(wm.points[i]);
    // Box2D's normal points from fixture A to B.
    col.normal = ColliderOf(c->GetFixtureA()) == self ? -FromB2(wm.normal) : FromB2(wm.normal);
  }
  const bool selfIsA = self == p.a;
  // With a moving at (2,0) and b at rest, enterVelocity is (-2,0): a is told (-2,0) and b (2,0).
  // Stay and exit use the current velocities instead.
  if (kind == Kind::Enter) col.relativeVelocity = selfIsA ? p.enterVelocity : -p.enterVelocity;
  else col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  return col;
}

void ContactTracker::SendCollision(Collider2D* self, const Collision2D& col, Kind kind) {
  ForReceivers(self, [&](Component* c) {
    if (kind == Kind::Enter) c->OnCollisionEnter2D(col);
    else if (kind == Kind::Stay) c->OnCollisionStay2D(col);
    else c->OnCollisionExit2D(col);
  });
}

void ContactTracker::Purge(Collider2D* c) {
  std::vector<Event> exits;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || (p.a != c && p.b != c)) continue;
    if (p.Entered()) exits.push_back({Kind::Exit, i});
    Kill(i);
  }
  // The pairs are already dead here, yet SendSide lets exits through. Raising the counter keeps a
  // Deliver started by a callback from compacting the slots these exits point to.
  ++delivering_;
  for (const Event& e : exits) Send(e);
  --delivering_;
}

// One collider can own several fixtures, such as the pieces of a concave polygon, and `seen` saves
// scanning all pairs again for each of them.
void ContactTracker::PurgeBody(b2Body* body) {
  std::vector<Collider2D*> seen;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* c = ColliderOf(f);
    if (!c || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
    seen.push_back(c);
    Purge(c);
  }
}

}  // namespace wg
