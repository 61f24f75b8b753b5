#pragma once
// A 2D rigid body for its object. Colliders on the object, and on children without a body
// of their own, are its fixtures. The transform and the body stay in step: moving the
// transform teleports the body, and after each step the body's pose is written back.
// Box2D can only freeze rotation, so position freezes are emulated around each step.
#include <string>

#include "engine/physics/PoseSnapshot.h"
#include "engine/runtime/Component.h"

class b2Body;

namespace wg {

class PhysicsWorld;

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int { Force, Impulse };

// Flags of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1;
  static constexpr int FreezePositionY = 2;
  static constexpr int FreezePosition = 3;
  static constexpr int FreezeRotation = 4;
  static constexpr int FreezeAll = 7;
};

class Rigidbody2D : public Component {
  WG_COMPONENT(Rigidbody2D)
 public:
  // Velocity components smaller than this read as exactly 0 after a step.
  static constexpr float kRestSpeed = 1e-4f;

  ~Rigidbody2D() override;
  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D bodyType() const;
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType() == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic);
  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  int constraints() const { return constraints_; }
  // Frozen axes lose their velocity at once.
  void SetConstraints(int flags);

  // A read right after a set returns the set value.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports body and transform at once; the velocity is kept.
  void SetPosition(Vec2 world);
  void SetRotation(float degrees);
  // Reaches `target` during the next step, pushing what is in the way (kinematic movers).
  void MovePosition(Vec2 target);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  // True while the body takes part in the steps.
  bool IsSimulated() const;

  // --- for the physics world and colliders ---
  b2Body* Body() const { return body_; }
  // Creates the body now if it does not exist yet (null while the world is locked).
  b2Body* EnsureBody();
  // Creates or enables the body (OnEnable, or the next step when the world was locked).
  void Activate();
  // After fixtures changed: Box2D recomputed the mass from their area; put ours back.
  void ApplyMass();
  // True when the body may move further this step than half its smallest extent, so the
  // step needs Box2D's continuous collision to keep it from passing through thin ground.
  bool PreStep(float dt);
  void PostStep();
  // How many steps worked out the world pose of this body's object under its parent again.
  uint32_t PoseReads() const { return poseReads_; }
  // After fixtures changed: the smallest half extent of its solid fixtures.
  void MeasureShapes();
  bool Dying() const { return dying_; }
  void Forget();  // the world is going away
  size_t worldSlot = static_cast<size_t>(-1);

 private:
  void ApplySettings();
  void ApplyType(RigidbodyType2D type);
  void ApplyConstraints(int flags);
  void ZeroFrozenVelocity();
  void SyncFromTransform(bool force);
  void WriteTransform();
  void Teleport(Vec2 pos, float degrees);
  void RecordWritten();
  void AdoptColliders();
  void Release();

  std::string bodyType_ = "Dynamic";
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  int constraints_ = 0;
  Vec2 dumpVelocity_{0, 0};

  Vec2 velocity_{0, 0};  // until the body exists
  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  struct Applied {
    std::string bodyType;
    float mass, linearDrag, angularDrag, gravityScale;
    int constraints;
  } applied_{};
  Vec2 writtenPosition_{0, 0};  // local values last written to (or read from) the transform
  float writtenRotation_ = 0;
  Vec2 lastBodyPosition_{0, 0};  // body pose at that time
  float lastBodyAngle_ = 0;
  Vec2 preStepPosition_{0, 0};
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{0, 0};
  Vec2 velocityBeforeMove_{0, 0};
  bool dying_ = false;
  float sweepSize_ = 1e30f;
  // Under a parent: the transforms and the body pose as the last pose read left them.
  PoseSnapshot readPose_;
  Vec2 readBodyPosition_{0, 0};
  float readBodyAngle_ = 0;
  uint32_t poseReads_ = 0;
};

}  // namespace wg
