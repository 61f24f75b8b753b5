/*
 * Turns an attack index into animation and then into damage on the hero. StartAttacks stores the
 * index and passes it to the animator; HandledDamage later picks a table row from the remembered
 * index, casts a ray ahead and hits the hero if the ray finds something. EndAttacks goes back to
 * no attack and, if the melee flag is down, starts the pause that raises it again. Entry points
 * that need collaborators look them up first, so they may run before Start.
 */
#include "game/enemies/EnemyDamage.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(EnemyDamage);

void EnemyDamage::Fields(wg::FieldList& f) {
  f("Distaces", Distaces);
  f("Knocks", Knocks);
  f("_Effects", _Effects);
  f("Damages", Damages);
  f("UseSoundAttacks", UseSoundAttacks);
  f("CurrentAttack_J", CurrentAttack_J);
  f("CurrentAttack", CurrentAttack);
  f("CurrentDefAttack", CurrentDefAttack);
  f("IsReadyAttack_J", IsReadyAttack_J);
  f("IsPlayer", IsPlayer);
}

void EnemyDamage::Operations(wg::OperationTable& t) {
  t("HandledDamage", [this] { HandledDamage(); });
  t("EndAttacks", [this] { EndAttacks(); });
  t("StartAttacks", [this](int i) { StartAttacks(i); });
}

void EnemyDamage::Start() { FindCollaborators(); }

void EnemyDamage::FindCollaborators() {
  // The latch is set before the lookups, so they run once only. A hero who is not in the scene at
  // that moment leaves `hm` empty, and later blows then end without effect.
  if (collaboratorsFound_) return;
  collaboratorsFound_ = true;
  anim = GetComponent<wg::Animator>();
  eh = GetComponent<EnemyHealth>();
  Audio = GetComponent<wg::AudioSource>();
  if (wg::GameObject* player = scene() ? scene()->FindWithTag("Player") : nullptr)
    hm = player->GetComponent<HealthManager>();
  sm = SoundManager::InScene(scene());
  PlayerMask = static_cast<int>(wg::Layers::GetMask({"Player"}));
}

// Raises the flag that WaitAttack_J would raise, so an enemy switched off during the pause comes
// back ready without relying on that wait to finish.
void EnemyDamage::OnDisable() { IsReadyAttack_J = true; }

void EnemyDamage::StartAttacks(int Index) {
  FindCollaborators();
  CurrentAttack = Index;
  // None is not remembered here, so GetIndex still gives the row of the last real attack after
  // EndAttacks.
  if (Index != EnemyAttack::None) CurrentDefAttack = Index;
  // A dead enemy keeps its animator parameter untouched; EnemyHealth::Die relies on this when it
  // calls EndAttacks just before playing "Dead".
  if (anim && !(eh && eh->IsDead)) anim->SetInteger("Attacks", Index);
}

void EnemyDamage::EndAttacks() {
  FindCollaborators();
  if (eh && !eh->IsKnock) eh->IsKnock = true;
  StartAttacks(EnemyAttack::None);
  if (!IsReadyAttack_J) StartSequence(WaitAttack_J());
}

wg::Sequence EnemyDamage::WaitAttack_J() {
  co_await wg::Wait(kMeleePause);
  IsReadyAttack_J = true;
}

int EnemyDamage::GetIndex() const {
  // With five rows, index 3 gives row 3 and index 5, the default attack, gives row 0.
  return CurrentDefAttack == static_cast<int>(Damages.size()) ? 0 : CurrentDefAttack;
}

bool EnemyDamage::HasRow(int row) const {
  // The sign is tested before the cast, since a negative row would turn into a huge unsigned
  // number.
  auto inside = [row](size_t n) { return row >= 0 && static_cast<size_t>(row) < n; };
  return inside(Damages.size()) && inside(Distaces.size()) && inside(Knocks.size());
}

void EnemyDamage::HandledDamage() { HandledDamage(true, false); }

void EnemyDamage::HandledDamage(bool SetParentFX, bool IsUseKnock) {
  FindCollaborators();
  const int row = GetIndex();
  IsPlayer = false;
  if (!HasRow(row)) return;
  const size_t r = static_cast<size_t>(row);
  // The scale gives both the ray's direction and the knock-back's sign: a knock of 5 at scale -1
  // becomes -5. Its size counts too, so scale 2 doubles the knock.
  const float facing = transform().localScale.x;
  if (facing == 0) return;
  const wg::RaycastHit2D hit = wg::Physics2D::Raycast(transform().Position(), {facing > 0 ? 1.0f : -1.0f, 0},
                                                      Distaces[r], static_cast<uint32_t>(PlayerMask));
  if (!hit || !hm) return;
  IsPlayer = true;
  if (EnemyAttack::IsMelee(CurrentAttack) && UseSoundAttacks) PlayPunch();
  hm->TakeDamage(Damages[r], Knocks[r] * facing, IsUseKnock ? kForcedKnock : CurrentAttack, false);
  // The effect table may be shorter than the others: the damage is already dealt, and only the
  // effect is skipped.
  if (r < _Effects.size())
    enemy_links::SpawnEffect(scene(), _Effects[r], hit.point, SetParentFX ? hit.gameObject : nullptr);
}

void EnemyDamage::PlayPunch() {
  if (!sm || !Audio) return;
  const int k = wg::Random::Range(kFirstPunchClip, kEndPunchClip);
  // The scene's sound bank may hold fewer clips than the punch range expects; the blow is then
  // silent.
  if (k < 0 || static_cast<size_t>(k) >= sm->Clips.size()) return;
  Audio->SetClip(sm->Clips[static_cast<size_t>(k)]);
  Audio->Play();
}

}  // namespace wg
