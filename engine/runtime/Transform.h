#pragma once
// Position, rotation and signed scale of a scene object, relative to its parent.
// Facing is the sign of the x scale; a mirrored parent mirrors its children.
#include "engine/runtime/Affine.h"
#include "engine/runtime/Math.h"

namespace wg {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec2 localPosition{0, 0};
  float localZ = 0;         // draw depth only
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 localScale{1, 1};

  Affine LocalMatrix() const { return Affine::Compose(localPosition, localRotation, localScale); }
  Affine LocalToWorld() const;
  Affine ParentToWorld() const;

  Vec2 Position() const { return LocalToWorld().Apply({0, 0}); }
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float worldDeg);
  Vec2 LossyScale() const;
  float Z() const;

  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  // Sets the local values so the world transform becomes `world` under the current parent.
  void SetWorldMatrix(const Affine& world);

  GameObject* Owner() const { return owner_; }

 private:
  GameObject* owner_;
};

}  // namespace wg
