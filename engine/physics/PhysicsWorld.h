#pragma once
// One Box2D world per scene. Bodies and colliders register here; each fixed step takes in
// transforms that game code moved, steps, applies the axis freezes, writes poses back and
// then delivers the trigger and collision calls the step produced.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/SceneSystem.h"

class b2Body;
class b2Fixture;
class b2World;

namespace wg {

class Collider2D;
class ContactTracker;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // The world of the running scene; null until something physical appeared in it.
  static PhysicsWorld* Current();
  static PhysicsWorld& Of(Scene& scene);

  void FixedStep(float dt) override;
  void SceneCleared() override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 g);
  uint32_t StepCount() const { return steps_; }
  bool Locked() const;
  size_t BodyCount() const { return bodies_.size(); }

  // --- for the physics components and queries ---
  b2World& B2() { return *world_; }
  const b2World& B2() const { return *world_; }
  ContactTracker& Contacts() { return *contacts_; }
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Asked for while the world steps: done when the next step starts.
  void DeferBody(Rigidbody2D* rb);
  void DeferAttach(Collider2D* c);
  // Destroyed now, or after the step when the world is locked. A fixture that keeps its
  // owner reports its ending contacts, so the pairs it was in keep their counts right.
  void ReleaseFixture(b2Fixture* f, bool keepOwner = false);
  void ReleaseBody(b2Body* b);
  // Wakes the dynamic bodies whose fixtures overlap `body`'s, so a trigger or wall that
  // appears or jumps onto a sleeping body is noticed.
  void WakeTouching(b2Body* body);

 private:
  void Flush();
  void FlushReleased();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Handle<Rigidbody2D>> pendingBodies_;
  std::vector<Handle<Collider2D>> pendingColliders_;
  std::vector<b2Fixture*> releasedFixtures_;
  std::vector<b2Body*> releasedBodies_;
  uint32_t steps_ = 0;
};

}  // namespace wg
