/*
 * Ties a collider to a Box2D body and keeps its fixtures in step with the scene. Attach picks the
 * host, either the body of the nearest Rigidbody2D up the tree or a static body of the collider's
 * own, and Rebuild turns the subclass's BuildShapes into fixtures on it. PreStep then follows
 * changes of layer, pose and scale, while setters go through Refresh. host_ is null while
 * detached, and most methods test it first. Detach undoes the attachment and purges the contacts.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/B2Math.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace wg {
namespace {

uint32_t g_serial = 0;

bool Near(const Affine& x, const Affine& y) {
  constexpr float e = 1e-5f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

// Gap in degrees the short way round: 350 and 10 differ by 340, which gives 20.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

Collider2D::Collider2D() : serial_(++g_serial) {}

Collider2D::~Collider2D() { Detach(); }

void Collider2D::CommonFields(FieldList& f) {
  f("isTrigger", isTrigger_);
  f("offset", offset_);
  f("friction", friction_);
  f("bounciness", bounciness_);
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

// Drops the pointers without releasing what they point to, so a later Detach finds no world and
// does nothing.
void Collider2D::Forget() {
  world_ = nullptr;
  host_ = ownBody_ = nullptr;
  fixtures_.clear();
  worldSlot = static_cast<size_t>(-1);
}

// --- settings --------------------------------------------------------------------------

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Refresh();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Refresh();
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  Refresh();
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  Refresh();
}

void Collider2D::Refresh() {
  // While detached there is nothing to update; the next Attach builds from the stored settings.
  if (!host_) return;
  Rigidbody2D* rb = HostRigidbody();
  const bool sameHost = rb ? rb->Body() == host_ : ownBody_ == host_;
  if (sameHost) Rebuild(false);
  else Attach();  // moved under another body (or out from under one)
}

// --- hosts -----------------------------------------------------------------------------

Rigidbody2D* Collider2D::HostRigidbody() const {
  // The search starts at the collider's own object, so the nearest body wins. A dying one is
  // passed over, which lets the collider move to a body further up.
  for (const GameObject* g = gameObject(); g; g = g->Parent())
    for (auto& c : g->Components())
      if (auto* rb = KindCast<Rigidbody2D>(c.get()); rb && !rb->Dying()) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The collider's own static body is created without user data, so this gives null for it.
  if (host_) return reinterpret_cast<Rigidbody2D*>(host_->GetUserData().pointer);
  return HostRigidbody();
}

GameObject* Collider2D::BodyObject() const {
  if (host_) {
    Rigidbody2D* rb = attachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
  }
  // Detach clears host_ before it purges contacts; until the next attach, the object of the last
  // body still answers here if it exists.
  if (GameObject* g = lastBodyObject_.Get()) return g;
  Rigidbody2D* rb = HostRigidbody();
  return rb ? rb->gameObject() : gameObject();
}

// Collider space to the host body's frame: the body carries position and rotation, the
// shape takes the scale and where the collider's object sits under the body's.
Affine Collider2D::Placement() const {
  const Transform& t = transform();
  GameObject* hostObject = BodyObject();
  if (hostObject == gameObject()) {
    Vec2 s = gameObject()->Parent() ? t.LossyScale() : t.localScale;
    return Affine{s.x, 0, 0, s.y, 0, 0};
  }
  const Transform& ht = hostObject->transform();
  // A body has no scale, so its frame is composed with scale 1 and the scale stays in the shape.
  // For an unrotated body at x 10 and a child at x 12, the shape lands at x 2.
  Affine frame = Affine::Compose(ht.Position(), ht.Rotation(), {1, 1});
  return frame.Inverse() * t.LocalToWorld();
}

void Collider2D::Attach() {
  Scene* s = scene();
  if (!s) return;
  PhysicsWorld& w = PhysicsWorld::Of(*s);
  world_ = &w;
  // A locked world takes no changes now, so it is handed the collider to attach later.
  if (w.Locked()) return w.DeferAttach(this);
  Rigidbody2D* rb = HostRigidbody();
  b2Body* target = rb ? rb->EnsureBody() : nullptr;
  // A rigidbody without a body yet means waiting, not falling back to a static body.
  if (rb && !target) return w.DeferAttach(this);
  if (host_ && host_ == (target ? target : ownBody_)) return Rebuild(false);
  if (host_) {
    // Read before host_ changes, since the old rigidbody is found through it. It has lost these
    // fixtures, so its mass is worked out anew.
    Rigidbody2D* previous = attachedRigidbody();
    DestroyFixtures(true);  // moving over: the pairs live on through the move
    if (previous && previous != rb) previous->ApplyMass();
  }
  // The static body goes only after the fixtures on it were released above.
  if (target && ownBody_) {
    w.ReleaseBody(ownBody_);
    ownBody_ = nullptr;
  }
  if (!target) {
    if (!ownBody_) CreateOwnBody();
    target = ownBody_;
  }
  host_ = target;
  lastBodyObject_ = rb ? rb->gameObject() : gameObject();
  builtLayer_ = gameObject()->layer;
  w.AddCollider(this);
  Rebuild(false);
}

void Collider2D::Detach() {
  PhysicsWorld* w = world_;
  if (!w || !host_) return;
  // Looked up while host_ is still set; afterwards the search up the tree could find a different
  // rigidbody.
  Rigidbody2D* rb = attachedRigidbody();
  DestroyFixtures(false);
  if (ownBody_) {
    w->ReleaseBody(ownBody_);
    ownBody_ = nullptr;
  }
  host_ = nullptr;
  w->RemoveCollider(this);
  if (rb && !rb->Dying()) rb->ApplyMass();
  w->Contacts().Purge(this);  // exits now, while this collider still exists
}

void Collider2D::CreateOwnBody() {
  const Transform& t = transform();
  const bool root = gameObject()->Parent() == nullptr;
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(root ? t.localPosition : t.Position());
  def.angle = (root ? t.localRotation : t.Rotation()) * kDegToRad;
  ownBody_ = world_->B2().CreateBody(&def);
  // The local pose is kept as written, so SyncOwnBody can compare it exactly without a round trip
  // through radians.
  ownWrittenPosition_ = t.localPosition;
  ownWrittenRotation_ = t.localRotation;
}

// A collider without a body still follows its transform when game code moves it.
void Collider2D::SyncOwnBody() {
  const Transform& t = transform();
  const bool localChanged = t.localPosition != ownWrittenPosition_ || t.localRotation != ownWrittenRotation_;
  Vec2 pos = t.localPosition;
  float rot = t.localRotation;
  bool moved = localChanged;
  // An ancestor can move while the local pose stays the same, so a child also compares world
  // poses. The tolerances, 0.0001 units (squared here) and 0.001 degrees, absorb rounding.
  if (gameObject()->Parent()) {
    pos = t.Position();
    rot = t.Rotation();
    moved = moved || (pos - FromB2(ownBody_->GetPosition())).LengthSquared() > 1e-8f ||
            AngleGap(rot, ownBody_->GetAngle() / kDegToRad) > 1e-3f;
  }
  if (!moved) return;
  ownBody_->SetTransform(ToB2(pos), rot * kDegToRad);
  ownWrittenPosition_ = t.localPosition;
  ownWrittenRotation_ = t.localRotation;
  // SetTransform does not wake bodies resting on this one, so they would hang in the air if it
  // moved away.
  world_->WakeTouching(ownBody_);
}

// --- fixtures --------------------------------------------------------------------------

void Collider2D::PreStep() {
  if (!host_) return;
  // A layer change only alters what may collide, so the fixtures stay and are filtered again.
  if (gameObject()->layer != builtLayer_) {
    builtLayer_ = gameObject()->layer;
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
  // Nothing on the way to the root moved: the body and the shape are where they were left.
  if (readPose_.Matches(gameObject())) return;
  ++poseReads_;
  if (ownBody_) SyncOwnBody();
  // Placement is relative to the host, so a child carried along by its body needs no rebuild,
  // while one that slides or scales against it does.
  if (!Near(Placement(), builtPlacement_)) Rebuild(true);
  // Recorded last, because Rebuild clears the stored pose.
  readPose_.Record(gameObject());
}

// Overwriting in place copies shapes only. Friction, bounciness and the trigger flag are set when
// a fixture is created, so callers that may have changed them pass false.
void Collider2D::Rebuild(bool inPlace) {
  if (!host_) return;
  readPose_.Clear();  // read the pose again next step, against the new shape
  builtPlacement_ = Placement();
  ShapeSink sink(builtPlacement_);
  BuildShapes(sink);
  if (inPlace && UpdateInPlace(sink)) return AfterFixturesChanged(true);
  DestroyFixtures(true);
  CreateFixtures(sink);
  AfterFixturesChanged(false);
}

// Same kinds of shape as before: overwrite them, so contacts (and resting) carry on.
bool Collider2D::UpdateInPlace(ShapeSink& sink) {
  auto& shapes = sink.Shapes();
  // Everything is checked before anything is written, so a refusal leaves the fixtures untouched.
  // A capsule shrunk to a circle goes from three shapes to one and is refused.
  if (shapes.size() != fixtures_.size()) return false;
  for (size_t i = 0; i < shapes.size(); ++i) {
    b2Shape::Type type = shapes[i]->m_type;
    if (type != fixtures_[i]->GetType() || (type != b2Shape::e_circle && type != b2Shape::e_polygon))
      return false;
  }
  for (size_t i = 0; i < shapes.size(); ++i) {
    b2Shape* dst = fixtures_[i]->GetShape();
    if (dst->m_type == b2Shape::e_circle)
      *static_cast<b2CircleShape*>(dst) = *static_cast<b2CircleShape*>(shapes[i].get());
    else
      *static_cast<b2PolygonShape*>(dst) = *static_cast<b2PolygonShape*>(shapes[i].get());
  }
  return true;
}

void Collider2D::CreateFixtures(ShapeSink& sink) {
  for (auto& shape : sink.Shapes()) {
    b2FixtureDef fd;
    // CreateFixture clones the shape, so the sink may be destroyed afterwards.
    fd.shape = shape.get();
    fd.density = 1;
    fd.friction = friction_;
    fd.restitution = bounciness_;
    fd.isSensor = isTrigger_;
    // ColliderOf reads this pointer to get from a fixture back to its collider.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(host_->CreateFixture(&fd));
  }
}

void Collider2D::DestroyFixtures(bool keepPairs) {
  for (b2Fixture* f : fixtures_) world_->ReleaseFixture(f, keepPairs);
  fixtures_.clear();
}

void Collider2D::AfterFixturesChanged(bool moved) {
  if (Rigidbody2D* rb = attachedRigidbody()) rb->ApplyMass();
  // Proxies follow reshaped fixtures at once (a still body would not update them).
  if (moved) host_->SetTransform(host_->GetPosition(), host_->GetAngle());
  // A dynamic host is woken itself; for other types it is the bodies touching it that must react.
  if (host_->GetType() == b2_dynamicBody) host_->SetAwake(true);
  else world_->WakeTouching(host_);
}

// --- reading ---------------------------------------------------------------------------

Bounds2D Collider2D::bounds() const {
  // Built from the current transform, not the fixtures, so it works while detached and shows a
  // move before the next step.
  ShapeSink sink(transform().LocalToWorld());
  BuildShapes(sink);
  Vec2 lo, hi;
  if (!sink.Extent(lo, hi)) return {transform().Position(), {0, 0}};
  return Bounds2D::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  // Unlike bounds, this asks the fixtures: a detached collider contains no point, and a transform
  // moved since the last sync is not seen yet.
  for (const b2Fixture* f : fixtures_)
    if (f->GetBody()->IsEnabled() && f->TestPoint(ToB2(world))) return true;
  return false;
}

}  // namespace wg
