/*
 * Runs a boulder through rolling, waiting and sleeping, steered by IsShow, IsRevival and
 * WaitDestroy. Each Update checks for breaking first, then for the return to the start, then
 * moves. A hit on the hero sets IsRevival, which halts movement until CheckRevival resets the
 * boulder.
 */
#include "game/level/RockMove.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/level/ObjectList.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(RockMove);

void RockMove::Fields(wg::FieldList& f) {
  f("Objs", Objs);
  f("RockTarget", RockTarget);
  f("DefPosition", DefPosition);
  f("Speed", Speed);
  f("IsShow", IsShow);
  f("IsRevival", IsRevival);
  f("WaitDestroy", WaitDestroy);
}

void RockMove::Operations(wg::OperationTable& t) { t("OnDestroyThis", [this] { OnDestroyThis(); }); }

void RockMove::Start() {
  anim = GetComponent<wg::Animator>();
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) hm = hero->GetComponent<HealthManager>();
  for (wg::BoxCollider2D* b : gameObject()->GetComponents<wg::BoxCollider2D>()) boxs.emplace_back(b);
  DefPosition = transform().Position();
}

// Rearms the boulder after CheckRevival put it to sleep with IsShow false.
void RockMove::OnEnable() { IsShow = true; }

void RockMove::Update() {
  if (WaitDestroy) return;
  CheckObjs();
  // CheckObjs may just have started the break, and a breaking boulder must not move or reset.
  if (WaitDestroy) return;
  CheckRevival();
  Move();
}

void RockMove::CheckObjs() {
  // An empty list counts as all gone, so such a boulder breaks on its first Update.
  if (!level_objects::AllGone(Objs)) return;
  for (size_t i = 0; i < boxs.size() && i < 2; ++i)
    if (boxs[i]) boxs[i]->SetEnabled(false);
  WaitDestroy = true;
  if (anim && anim->HasState("Dead")) anim->Play("Dead", 0);
  else OnDestroyThis();
}

bool RockMove::HeroDead() const { return hm && hm->IsDead; }

void RockMove::CheckRevival() {
  // A hero killed by something else also sends the boulder back.
  if (HeroDead() && IsShow && !IsRevival) IsRevival = true;
  // The reset waits until the hero is alive again.
  if (!IsRevival || !IsShow || HeroDead()) return;
  transform().SetPosition(DefPosition);
  IsShow = false;
  IsRevival = false;
  gameObject()->SetActive(false);
}

void RockMove::Move() {
  // No physics step reports the hero while the game is paused: hold still as well.
  if (!IsShow || IsRevival || !RockTarget || wg::Time::TimeScale() == 0) return;
  // Speed is not scaled by frame time: at 0.1, one unit takes ten frames.
  transform().SetPosition(wg::MoveTowards(transform().Position(), RockTarget->transform().Position(), Speed));
}

void RockMove::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsRevival || WaitDestroy || !other || !other->gameObject()->CompareTag("RockMove")) return;
  if (hm) hm->TakeDamage();
  IsRevival = true;
}

void RockMove::OnDestroyThis() {
  if (scene()) scene()->Destroy(gameObject());
}

}  // namespace wg
