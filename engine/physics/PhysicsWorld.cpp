/*
 * Owns the Box2D world and drives one fixed step: deferred work, PreStep, the solver, released
 * objects, PostStep, then contact calls. Box2D forbids creating or destroying bodies and fixtures
 * while it steps, so such requests wait in lists until the world is unlocked. Components register
 * by raw pointer and remember their slot, while deferred ones are held by handle because they may
 * be gone before their turn.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/B2Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Scene.h"

namespace wg {
namespace {

// A slot of -1 means not registered, so adding twice does nothing.
template <class T>
void AddSlot(std::vector<T*>& list, T* item) {
  if (item->worldSlot != static_cast<size_t>(-1)) return;
  item->worldSlot = list.size();
  list.push_back(item);
}

// Fills the gap with the last item, so removal is constant time but changes the order: taking A
// from [A, B, C] leaves [C, B] with C in slot 0. The item's own slot is cleared last because, when
// it is the last item, the move writes to it too.
template <class T>
void RemoveSlot(std::vector<T*>& list, T* item) {
  size_t i = item->worldSlot;
  if (i >= list.size() || list[i] != item) return;
  list[i] = list.back();
  list[i]->worldSlot = i;
  list.pop_back();
  item->worldSlot = static_cast<size_t>(-1);
}

// Dynamic bodies whose fixtures overlap the query box.
struct WakeQuery {
  const b2BroadPhase* broadPhase;
  b2Body* self;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Body* b = proxy->fixture->GetBody();
    if (b != self && b->GetType() == b2_dynamicBody) b->SetAwake(true);
    // True keeps the query going through all overlaps.
    return true;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene), world_(std::make_unique<b2World>(ToB2(PhysicsSettings::Gravity()))) {
  contacts_ = std::make_unique<ContactTracker>(*world_);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(contacts_.get());
}

// Components drop their pointers before the bodies go. The world is reset by hand because members
// are destroyed in reverse order, which would end the tracker while the world still refers to it
// as its filter.
PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody2D* rb : bodies_) rb->Forget();
  for (Collider2D* c : colliders_) c->Forget();
  world_->SetContactListener(nullptr);
  world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
  Scene* s = Scene::Current();
  return s ? s->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.System<PhysicsWorld>(); }

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }
bool PhysicsWorld::Locked() const { return world_->IsLocked(); }

void PhysicsWorld::AddBody(Rigidbody2D* rb) { AddSlot(bodies_, rb); }
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) { RemoveSlot(bodies_, rb); }
void PhysicsWorld::AddCollider(Collider2D* c) { AddSlot(colliders_, c); }
void PhysicsWorld::RemoveCollider(Collider2D* c) { RemoveSlot(colliders_, c); }
void PhysicsWorld::DeferBody(Rigidbody2D* rb) { pendingBodies_.emplace_back(rb); }
void PhysicsWorld::DeferAttach(Collider2D* c) { pendingColliders_.emplace_back(c); }

void PhysicsWorld::ReleaseFixture(b2Fixture* f, bool keepOwner) {
  // `keepOwner` holds only when the fixture is destroyed right here; a delayed one always loses
  // its owner.
  if (!keepOwner || Locked()) f->GetUserData().pointer = 0;  // its collider may be gone by then
  if (Locked()) releasedFixtures_.push_back(f);
  else f->GetBody()->DestroyFixture(f);
}

void PhysicsWorld::ReleaseBody(b2Body* b) {
  b->GetUserData().pointer = 0;
  // Cleared before DestroyBody, so contacts that end during the destruction find no owner on these
  // fixtures.
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  if (Locked()) releasedBodies_.push_back(b);
  else world_->DestroyBody(b);
}

void PhysicsWorld::FlushReleased() {
  // Fixtures go first: destroying a body frees its fixtures, and a released one among them would
  // then be destroyed twice.
  for (b2Fixture* f : releasedFixtures_) f->GetBody()->DestroyFixture(f);
  releasedFixtures_.clear();
  for (b2Body* b : releasedBodies_) world_->DestroyBody(b);
  releasedBodies_.clear();
}

void PhysicsWorld::Flush() {
  FlushReleased();
  // The list is moved out first, so a request made during Activate waits for the next flush
  // instead of changing the list being walked.
  auto bodies = std::move(pendingBodies_);
  pendingBodies_.clear();
  for (auto& h : bodies)
    if (Rigidbody2D* rb = h.Get(); rb && rb->IsActiveAndEnabled()) rb->Activate();
  auto colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  // Colliders follow the bodies, and both are checked again because they may have been destroyed
  // or disabled since they asked.
  for (auto& h : colliders)
    if (Collider2D* c = h.Get(); c && c->IsActiveAndEnabled()) c->Attach();
}

// Compares boxes, not exact shapes, so a body that is merely close can be woken too.
void PhysicsWorld::WakeTouching(b2Body* body) {
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  WakeQuery q{&bp, body};
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) bp.Query(&q, f->GetAABB(i));
}

void PhysicsWorld::FixedStep(float dt) {
  FrameStats::Timer timer(FramePart::Physics);
  ++steps_;
  Flush();
  bool fast = false;
  // `|=` does not short-circuit, so every body gets its PreStep even after one is fast. Indexing
  // stays valid if a call adds to the list.
  for (size_t i = 0; i < bodies_.size(); ++i) fast |= bodies_[i]->PreStep(dt);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();
  // Continuous collision costs about a third of a step; it only matters when something
  // could pass through a wall or a chain between two steps.
  world_->SetContinuousPhysics(fast);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Removes what was released during the solver before poses are written and contacts delivered.
  FlushReleased();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
  // Has to come before Deliver, so that pairs found by the sweep count in this same step.
  contacts_->SenseStill(bodies_, steps_);
  contacts_->Deliver(steps_);
}

// Colliders of the old scene let go of their pairs as they went; objects kept across the
// load keep theirs.
void PhysicsWorld::SceneCleared() {
  pendingBodies_.clear();
  pendingColliders_.clear();
}

}  // namespace wg
