/*
 * Ties a Box2D body to its object's transform, creating the body on first need. Around each step,
 * PreStep pushes changed fields and transform moves into the body, and PostStep undoes movement on
 * frozen axes and writes the pose back. body_ and world_ are set and cleared together. While the
 * world is locked, no body is created or enabled; the request is deferred to the world instead.
 * The copies in applied_, writtenPosition_ and readPose_ hold what was last exchanged, so the
 * body's own movement is not taken for a move by game code.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Math.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace wg {
WG_REGISTER_COMPONENT(Rigidbody2D);

namespace {

// The type is stored as text, so these spellings must stay the ones ParseType reads.
const char* TypeLabel(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return "Kinematic";
    case RigidbodyType2D::Static: return "Static";
    default: return "Dynamic";
  }
}

// Text other than the two exact names, an empty string included, gives Dynamic.
RigidbodyType2D ParseType(const std::string& s) {
  if (s == "Kinematic") return RigidbodyType2D::Kinematic;
  if (s == "Static") return RigidbodyType2D::Static;
  return RigidbodyType2D::Dynamic;
}

b2BodyType B2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// 0.00005 becomes 0, while exactly kRestSpeed is kept.
float Snap(float v) { return std::fabs(v) < Rigidbody2D::kRestSpeed ? 0.0f : v; }

// Degrees apart, the short way round.
float AngleGap(float a, float b) {
  // 350 and 10 differ by 340, which gives 20; 725 and 5 differ by two full turns, which gives 0.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

void Rigidbody2D::Fields(FieldList& f) {
  f("bodyType", bodyType_);
  f("mass", mass_);
  f("linearDrag", linearDrag_);
  f("angularDrag", angularDrag_);
  f("gravityScale", gravityScale_);
  f("constraints", constraints_);
  // The live velocity sits in the body, so a copy is refreshed for the dump alone; no other
  // purpose sees this field.
  if (f.Purpose() == FieldPurpose::Dump) {
    dumpVelocity_ = velocity();
    f("velocity", dumpVelocity_);
  }
}

// --- lifecycle -------------------------------------------------------------------------

void Rigidbody2D::OnEnable() { Activate(); }

void Rigidbody2D::Activate() {
  // Asked before EnsureBody, because a body made there already has the current pose and needs no
  // sync.
  const bool existed = body_ != nullptr;
  // A body just created for an active component is already enabled, so the rest handles a body
  // that was switched off. When the world is locked, EnsureBody returns null and has deferred the
  // request itself.
  if (!EnsureBody() || body_->IsEnabled()) return;
  if (world_->Locked()) return world_->DeferBody(this);
  body_->SetEnabled(true);
  if (existed) SyncFromTransform(true);  // it may have been moved while switched off
  body_->SetAwake(true);
}

void Rigidbody2D::OnDisable() {
  if (!body_ || !body_->IsEnabled()) return;
  // Contacts end while the body is still on. Exit calls can run game code from here, so body_ has
  // to be read again afterwards.
  world_->Contacts().PurgeBody(body_);
  if (!body_) return;  // an exit call destroyed this body's world
  if (world_->Locked()) return;  // cannot happen outside a step; the body stays on
  body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  // Set before Release, and also when there is no body, so that EnsureBody cannot make a new one
  // for a component on its way out.
  dying_ = true;
  Release();
}

// Drops the pointers without calling Box2D or detaching colliders. dying_ is left alone, so
// EnsureBody may later build a body in another world.
void Rigidbody2D::Forget() {
  body_ = nullptr;
  world_ = nullptr;
  worldSlot = static_cast<size_t>(-1);
}

void Rigidbody2D::Release() {
  if (!body_) return;
  // Colliders on this body let go first; those that stay (on objects that live on) find
  // their next host once the body is gone.
  std::vector<Handle<Collider2D>> riders;
  // The colliders are gathered in full before the first Detach can change this list. One collider
  // may own several fixtures, hence the check for repeats, and handles are kept because a collider
  // may be gone by the time its turn comes.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = ColliderOf(f)) {
      bool seen = false;
      for (auto& h : riders) seen |= h.Get() == c;
      if (!seen) riders.emplace_back(c);
    }
  for (auto& h : riders)
    if (Collider2D* c = h.Get()) c->Detach();
  PhysicsWorld* world = world_;
  world->ReleaseBody(body_);
  world->RemoveBody(this);
  body_ = nullptr;
  world_ = nullptr;
  // From here EnsureBody refuses, so a collider looking for a new host below cannot bring this
  // body back.
  dying_ = true;
  for (auto& h : riders)
    if (Collider2D* c = h.Get(); c && c->IsActiveAndEnabled()) c->Attach();
}

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  Scene* s = scene();
  if (!s || dying_) return nullptr;
  PhysicsWorld& w = PhysicsWorld::Of(*s);
  // Box2D cannot create bodies in the middle of a step. Callers must cope with null here and try
  // again later.
  if (w.Locked()) {
    w.DeferBody(this);
    return nullptr;
  }
  const Transform& t = transform();
  // Without a parent, local and world pose are the same, and using the local values directly
  // avoids rounding in a matrix.
  const bool root = gameObject()->Parent() == nullptr;
  const RigidbodyType2D type = ParseType(bodyType_);
  b2BodyDef def;
  def.type = B2Type(type);
  def.position = ToB2(root ? t.localPosition : t.Position());
  def.angle = (root ? t.localRotation : t.Rotation()) * kDegToRad;
  def.gravityScale = gravityScale_;
  // Box2D asserts on negative damping; a template may hold any number.
  def.linearDamping = std::max(0.0f, linearDrag_);
  def.angularDamping = std::max(0.0f, angularDrag_);
  def.fixedRotation = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
  // A kinematic body is kept from sleeping, so it goes on moving and touching others without being
  // woken.
  def.allowSleep = type != RigidbodyType2D::Kinematic;
  // The body may be wanted before the component is active; it then starts switched off and
  // Activate enables it.
  def.enabled = IsActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w.B2().CreateBody(&def);
  world_ = &w;
  w.AddBody(this);
  // The raw fields are stored as already applied, so the next ApplySettings finds no difference.
  applied_ = {bodyType_, mass_, linearDrag_, angularDrag_, gravityScale_, constraints_};
  RecordWritten();
  // Hands over a velocity set before the body existed. It needs body_ to be assigned, and the
  // frozen axes are cleared right after it.
  SetVelocity(velocity_);
  ZeroFrozenVelocity();
  ApplyMass();
  AdoptColliders();
  return body_;
}

// Colliders below that sit on another body (added before this one) move over to this one.
void Rigidbody2D::AdoptColliders() {
  // Collected first and attached afterwards, so the walk over components and children is finished
  // before Attach runs.
  std::vector<Handle<Collider2D>> found;
  auto visit = [&](auto& self, GameObject* g) -> void {
    for (auto& c : g->Components())
      if (auto* col = KindCast<Collider2D>(c.get()); col && col->IsAttached() && col->HostBody() != body_)
        found.emplace_back(col);
    // The walk stops at inactive children and at children with a body of their own, since whatever
    // lies below those belongs to that other body.
    for (auto& ch : g->Children())
      if (ch->ActiveInHierarchy() && !ch->GetComponent<Rigidbody2D>()) self(self, ch.get());
  };
  visit(visit, gameObject());
  for (auto& h : found)
    if (Collider2D* c = h.Get()) c->Attach();
}

void Rigidbody2D::ApplyMass() {
  // Measured before the type check because PreStep also uses the size for kinematic bodies.
  MeasureShapes();
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float m = mass_ > 0 ? mass_ : 1e-4f;
  // Inertia scales with mass: if the shapes give mass 4 and inertia 2, a mass_ of 1 gives inertia
  // 0.5. Without mass from shapes there is no ratio, and the inertia stays as it is.
  if (md.mass > 0) md.I *= m / md.mass;
  md.mass = m;
  body_->SetMassData(&md);
}

// --- settings --------------------------------------------------------------------------

RigidbodyType2D Rigidbody2D::bodyType() const { return ParseType(bodyType_); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = TypeLabel(type);
  ApplySettings();
}

void Rigidbody2D::SetKinematic(bool k) {
  SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float m) {
  mass_ = m;
  ApplySettings();
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  ApplySettings();
}

void Rigidbody2D::SetLinearDrag(float d) {
  linearDrag_ = d;
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  ApplySettings();
}

// Works without a body too: ApplySettings then does nothing, but the stored velocity still loses
// its frozen axes.
void Rigidbody2D::SetConstraints(int flags) {
  constraints_ = flags;
  ApplySettings();
  ZeroFrozenVelocity();
}

// Field values may also change by name (level data, dumps), so the step compares too.
void Rigidbody2D::ApplySettings() {
  // Nothing is lost by returning here, since EnsureBody reads the fields when it builds the body.
  if (!body_) return;
  Applied& a = applied_;
  if (a.bodyType != bodyType_) {
    a.bodyType = bodyType_;
    ApplyType(ParseType(bodyType_));
  }
  if (a.gravityScale != gravityScale_) {
    a.gravityScale = gravityScale_;
    body_->SetGravityScale(gravityScale_);
    // A sleeping body would otherwise stay where it is and not feel the new gravity.
    body_->SetAwake(true);
  }
  if (a.linearDrag != linearDrag_ || a.angularDrag != angularDrag_) {
    a.linearDrag = linearDrag_;
    a.angularDrag = angularDrag_;
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
  }
  if (a.constraints != constraints_) {
    a.constraints = constraints_;
    ApplyConstraints(constraints_);
  }
  if (a.mass != mass_) {
    a.mass = mass_;
    ApplyMass();
  }
}

void Rigidbody2D::ApplyType(RigidbodyType2D type) {
  body_->SetType(B2Type(type));
  body_->SetSleepingAllowed(type != RigidbodyType2D::Kinematic);
  // Box2D recomputes the mass from the fixtures when the type changes, so mass_ has to be put
  // back.
  ApplyMass();
  body_->SetAwake(true);
}

void Rigidbody2D::ApplyConstraints(int flags) {
  const bool fixed = (flags & RigidbodyConstraints2D::FreezeRotation) != 0;
  if (body_->IsFixedRotation() != fixed) {
    body_->SetFixedRotation(fixed);
    // Changing fixed rotation also makes Box2D recompute the mass.
    ApplyMass();
  }
  body_->SetAwake(true);  // a body asleep in the air must fall once Y is free again
}

void Rigidbody2D::ZeroFrozenVelocity() {
  // FreezePosition is both axis bits together, so this passes if either axis is frozen; a value of
  // 4, rotation only, returns.
  if (!(constraints_ & RigidbodyConstraints2D::FreezePosition)) return;
  Vec2 v = velocity();
  if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
  if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

// --- motion ----------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  // Kept up to date even with a body, so one built again after Forget starts with the last
  // velocity set here or seen by PostStep.
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // There is no stored copy of the spin: without a body the value is dropped.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : gameObject()->transform().Position();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() / kDegToRad : gameObject()->transform().Rotation();
}

void Rigidbody2D::SetPosition(Vec2 world) {
  // The transform goes first, because Teleport records its local values as written. In the other
  // order the next step would see a move by game code.
  gameObject()->transform().SetPosition(world);
  if (body_) Teleport(world, rotation());
}

void Rigidbody2D::SetRotation(float degrees) {
  gameObject()->transform().SetRotation(degrees);
  if (body_) Teleport(position(), degrees);
}

// Only stores the target; PreStep turns it into a velocity. A second call before that step
// replaces the first.
void Rigidbody2D::MovePosition(Vec2 target) {
  hasMoveTarget_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  // An impulse changes the velocity at once, while a force is gathered and takes effect in the
  // next step. Both wake the body.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
bool Rigidbody2D::IsSimulated() const { return body_ && body_->IsEnabled(); }

// --- transform sync --------------------------------------------------------------------

void Rigidbody2D::RecordWritten() {
  // Local values and body pose are taken at the same moment. SyncFromTransform compares with the
  // first to find moves by game code, WriteTransform with the second to find moves by the step.
  const Transform& t = gameObject()->transform();
  writtenPosition_ = t.localPosition;
  writtenRotation_ = t.localRotation;
  lastBodyPosition_ = FromB2(body_->GetPosition());
  lastBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::Teleport(Vec2 pos, float degrees) {
  body_->SetTransform(ToB2(pos), degrees * kDegToRad);
  RecordWritten();
  // SetTransform wakes nothing. A body asleep on ground that was just moved would hang in the air,
  // so for the other types the touching bodies are woken.
  if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
  else world_->WakeTouching(body_);
}

// Game code moved the transform since the last step: the body follows.
void Rigidbody2D::SyncFromTransform(bool force) {
  const Transform& t = gameObject()->transform();
  if (!gameObject()->Parent()) {
    // Exact comparison works here because these are plain copies with no arithmetic in between.
    if (force || t.localPosition != writtenPosition_ || t.localRotation != writtenRotation_)
      Teleport(t.localPosition, t.localRotation);
    return;
  }
  // Nothing moved since the last read: it would find the same pose and leave the body be.
  if (!force && readPose_.Matches(gameObject()) && FromB2(body_->GetPosition()) == readBodyPosition_ &&
      body_->GetAngle() == readBodyAngle_)
    return;
  ++poseReads_;
  // Under a parent the world pose goes through a matrix; allow for its rounding.
  Vec2 pos = t.Position();
  float rot = t.Rotation();
  // The distance limit is 0.0001 units: an offset of 0.00005 squares to 2.5e-9 and is ignored,
  // 0.0002 squares to 4e-8 and counts.
  bool moved = (pos - FromB2(body_->GetPosition())).LengthSquared() > 1e-8f ||
               AngleGap(rot, body_->GetAngle() / kDegToRad) > 1e-3f;
  // The world pose catches a moved parent, whose children keep their local values. The local
  // values catch the object's own moves too small for the limits above.
  if (force || moved || t.localPosition != writtenPosition_ || t.localRotation != writtenRotation_)
    Teleport(pos, rot);
  // Recorded after the teleport, so the snapshot and the body pose belong together. When a step
  // later moves the body, the pose no longer matches and the next sync reads again.
  readPose_.Record(gameObject());
  readBodyPosition_ = FromB2(body_->GetPosition());
  readBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::WriteTransform() {
  const Vec2 pos = FromB2(body_->GetPosition());
  const float angle = body_->GetAngle();
  // A resting body keeps identical values, so its transform is left untouched.
  if (pos == lastBodyPosition_ && angle == lastBodyAngle_) return;
  Transform& t = gameObject()->transform();
  if (!gameObject()->Parent()) {
    t.localPosition = pos;
    // Written only when the body turned, so a rotation set in degrees is not altered by the trip
    // through radians.
    if (angle != lastBodyAngle_) t.localRotation = angle / kDegToRad;
  } else {
    // The world pose is rebuilt with the object's current scale and then brought into the parent's
    // space. The scale that comes out is discarded, as physics never changes it.
    Affine world = Affine::Compose(pos, angle / kDegToRad, t.LossyScale());
    Vec2 p, s;
    float r;
    (t.ParentToWorld().Inverse() * world).Decompose(p, r, s);
    t.localPosition = p;
    if (angle != lastBodyAngle_) t.localRotation = r;
  }
  RecordWritten();
}

// --- around the step -------------------------------------------------------------------

bool Rigidbody2D::PreStep(float dt) {
  if (!body_ || !body_->IsEnabled()) return false;
  // Settings come before the sync, because Teleport chooses whom to wake by the body's current
  // type.
  ApplySettings();
  SyncFromTransform(false);
  if (body_->GetType() == b2_staticBody) return false;
  if (hasMoveTarget_) {
    velocityBeforeMove_ = velocity();
    // The velocity that covers the gap in one step: 0.1 units with a dt of 0.02 gives 5 units per
    // second. It follows the sync so that the gap starts from the up-to-date position.
    SetVelocity((moveTarget_ - position()) / dt);
  }
  // Taken after the sync, so PostStep holds a frozen axis at a place game code has just set and
  // does not undo the teleport.
  preStepPosition_ = FromB2(body_->GetPosition());
  // Comes after the move target, so a frozen axis also blocks MovePosition.
  ZeroFrozenVelocity();
  // Box2D still integrates a spin given to a fixed-rotation body.
  if (body_->IsFixedRotation() && body_->GetAngularVelocity() != 0) body_->SetAngularVelocity(0);
  if (!body_->IsAwake()) return false;
  const float g = body_->GetType() == b2_dynamicBody ? world_->B2().GetGravity().Length() : 0.0f;
  const float fall = std::fabs(gravityScale_) * g * dt;
  const float reach = (body_->GetLinearVelocity().Length() + fall) * dt;
  // sweepSize_ is already a half extent, so a box 1 unit wide allows 0.25. With dt 0.02 and
  // gravity 9.8, speed 10 reaches about 0.20 and gives false, speed 15 about 0.30 and gives true.
  return reach > 0.5f * sweepSize_;
}

void Rigidbody2D::MeasureShapes() {
  // Stays this large when there is no solid fixture, so PreStep does not ask for continuous
  // collision.
  sweepSize_ = 1e30f;
  if (!body_) return;
  b2Transform identity;
  // Boxes are measured in the body's own axes, so the result does not change as the body turns.
  identity.SetIdentity();
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    // A chain shape has one child per segment, and each is measured by itself.
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, identity, i);
      const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
      sweepSize_ = std::min(sweepSize_, std::min(half.x, half.y));
    }
  }
}

void Rigidbody2D::PostStep() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  if (hasMoveTarget_) {
    hasMoveTarget_ = false;
    // The borrowed velocity lasted one step. It is restored before v is read below, so freezing
    // and snapping work on the body's real velocity.
    body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
  }
  const int freeze = constraints_ & RigidbodyConstraints2D::FreezePosition;
  b2Vec2 v = body_->GetLinearVelocity();
  if (freeze) {
    b2Vec2 p = body_->GetPosition();
    if (freeze & RigidbodyConstraints2D::FreezePositionX) {
      // Contacts may have pushed the body along a frozen axis during the step, so the earlier
      // coordinate is put back.
      p.x = preStepPosition_.x;
      v.x = 0;
    }
    if (freeze & RigidbodyConstraints2D::FreezePositionY) {
      p.y = preStepPosition_.y;
      v.y = 0;
    }
    // Skipped when nothing changed, since SetTransform also updates the fixtures' collision boxes.
    if (p != body_->GetPosition()) body_->SetTransform(p, body_->GetAngle());
  }
  const b2Vec2 snapped(Snap(v.x), Snap(v.y));
  if (snapped != body_->GetLinearVelocity()) body_->SetLinearVelocity(snapped);
  const float w = body_->GetAngularVelocity();
  // The same limit as for the linear speed, here in radians per second.
  if (w != 0 && std::fabs(w) < kRestSpeed) body_->SetAngularVelocity(0);
  velocity_ = FromB2(snapped);
  // Last, so the transform receives the position with its frozen axes already corrected.
  WriteTransform();
}

}  // namespace wg
