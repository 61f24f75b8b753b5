#pragma once
// A rolling boulder: travels a fixed distance a frame to its target, costs the hero a heart
// when it hits (the hero's trigger hurt-box tagged "RockMove"), waits for the revival, then
// goes back to its start and sleeps until something switches it on again. When all the
// objects it depends on are gone it breaks ("Dead", whose end calls OnDestroyThis).
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class BoxCollider2D;
class HealthManager;

class RockMove : public wg::Component {
  WG_COMPONENT(RockMove)
 public:
  wg::Handle<HealthManager> hm;
  wg::Handle<wg::Animator> anim;
  std::vector<wg::Handle<wg::BoxCollider2D>> boxs;  // own box colliders
  std::vector<wg::Handle<wg::GameObject>> Objs;     // when all are gone it breaks
  wg::Handle<wg::GameObject> RockTarget;
  wg::Vec2 DefPosition;
  float Speed = 0.1f;  // world units a frame
  bool IsShow = true;
  bool IsRevival = false;
  bool WaitDestroy = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

  void CheckObjs();
  void CheckRevival();
  void Move();
  void OnDestroyThis();

 private:
  bool HeroDead() const;
};

}  // namespace wg
