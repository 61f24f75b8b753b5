/*
 * Works out world values by multiplying matrices up the parent chain on each call. Nothing is
 * cached, so moving a parent shows in its children at once. The setters go back through the
 * inverse of the parent's matrix and store local values.
 */
#include "engine/runtime/Transform.h"

#include "engine/runtime/GameObject.h"

namespace wg {

Affine Transform::ParentToWorld() const {
  GameObject* p = owner_ ? owner_->Parent() : nullptr;
  return p ? p->transform().LocalToWorld() : Affine{};
}

Affine Transform::LocalToWorld() const { return ParentToWorld() * LocalMatrix(); }

void Transform::SetPosition(Vec2 world) { localPosition = ParentToWorld().Inverse().Apply(world); }

float Transform::Rotation() const {
  Vec2 p, s;
  float r;
  LocalToWorld().Decompose(p, r, s);
  return r;
}

void Transform::SetRotation(float worldDeg) {
  Vec2 p, s;
  float r;
  LocalToWorld().Decompose(p, r, s);
  // Reuses the current world position and scale, so only the angle is replaced.
  SetWorldMatrix(Affine::Compose(p, worldDeg, s));
}

Vec2 Transform::LossyScale() const {
  Vec2 p, s;
  float r;
  LocalToWorld().Decompose(p, r, s);
  return s;
}

float Transform::Z() const {
  float z = localZ;
  for (GameObject* g = owner_ ? owner_->Parent() : nullptr; g; g = g->Parent()) z += g->transform().localZ;
  return z;
}

void Transform::SetWorldMatrix(const Affine& world) {
  Affine local = ParentToWorld().Inverse() * world;
  local.Decompose(localPosition, localRotation, localScale);
}

}  // namespace wg
