#pragma once
// Base of every 2D collider. A collider becomes fixtures of the nearest Rigidbody2D on its
// object or an ancestor; with none it stands still on a static body of its own. Its object's
// layer decides what it meets (PhysicsSettings) and which query masks find it. The object's
// scale, mirroring included, applies to the shape.
#include <vector>

#include "engine/physics/Bounds2D.h"
#include "engine/physics/PoseSnapshot.h"
#include "engine/runtime/Affine.h"
#include "engine/runtime/Component.h"

class b2Body;
class b2Fixture;

namespace wg {

class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // World-space box around the shape (without Box2D's skin), attached or not.
  Bounds2D bounds() const;
  Rigidbody2D* attachedRigidbody() const;
  // The object whose body carries this collider: the Rigidbody2D's, or this one's.
  GameObject* BodyObject() const;
  bool OverlapPoint(Vec2 world) const;
  // Rebuilds the shape; call after changing fields by name on a live collider, or after
  // moving its object under another body. (Scale, layer and placement under the body are
  // picked up by every step on their own.)
  void Refresh();

  // --- for the physics world ---
  uint32_t Serial() const { return serial_; }
  int Layer() const { return builtLayer_; }
  bool IsAttached() const { return host_ != nullptr; }
  b2Body* HostBody() const { return host_; }
  const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
  // Joins the right body (creating fixtures), or moves there from another.
  void Attach();
  // Lets go of every fixture; pairs this collider was in get their exit.
  void Detach();
  void PreStep();
  // How many steps found this collider's transforms moved and worked out its pose again.
  uint32_t PoseReads() const { return poseReads_; }
  void Forget();  // the world is going away
  size_t worldSlot = static_cast<size_t>(-1);

 protected:
  // isTrigger, offset, friction, bounciness.
  void CommonFields(FieldList& f);
  // The shape in this object's local space (offset included).
  virtual void BuildShapes(ShapeSink& sink) const = 0;

 private:
  Rigidbody2D* HostRigidbody() const;
  Affine Placement() const;
  void Rebuild(bool inPlace);
  bool UpdateInPlace(ShapeSink& sink);
  void CreateFixtures(ShapeSink& sink);
  void DestroyFixtures(bool keepPairs);
  void CreateOwnBody();
  void SyncOwnBody();
  void AfterFixturesChanged(bool moved);

  bool isTrigger_ = false;
  Vec2 offset_{0, 0};
  float friction_ = 0.4f;
  float bounciness_ = 0;

  uint32_t serial_;
  PhysicsWorld* world_ = nullptr;
  b2Body* host_ = nullptr;
  b2Body* ownBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Affine builtPlacement_{};
  int builtLayer_ = 0;
  Handle<GameObject> lastBodyObject_;  // who got this collider's calls while attached
  Vec2 ownWrittenPosition_{0, 0};
  float ownWrittenRotation_ = 0;
  PoseSnapshot readPose_;  // the transforms as the last pose read found them
  uint32_t poseReads_ = 0;
};

}  // namespace wg
